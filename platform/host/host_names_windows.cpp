/*
 * Appends the upper-cased native path to key as raw bytes, two for each wchar_t, zero bytes
 * included.
 */
#include "host/code_page.h"
#include "host/host_facts.h"

namespace vdm {

void hostNameKey(std::string_view name, std::string& key) {
    const std::wstring upper = invariantUpper(hostPath(name).native());
    key.append(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t));
}

}  // namespace vdm
