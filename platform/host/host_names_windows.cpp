#include <windows.h>

#include "host/host_facts.h"

namespace vdm {

void hostNameKey(std::string_view name, std::string& key) {
    // Upper case as the file system compares names: code unit by code unit, in no locale.
    const std::wstring wide = hostPath(name).native();
    std::wstring upper(wide.size(), L'\0');
    const int length = static_cast<int>(wide.size());
    if (length > 0 && LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length,
                                    upper.data(), length, nullptr, nullptr, 0) != length)
        upper = wide;
    key.append(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}

}  // namespace vdm
