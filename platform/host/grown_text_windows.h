// The text a Windows call writes into a buffer it is handed, the buffer grown until the text
// fits: no path is cut at MAX_PATH.
#pragma once

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

namespace vdm {

// call(buffer, room) answers the length it wrote; when the room is too small, the room it
// needs (GetCurrentDirectory and the like) or the room it had (GetModuleFileName); 0 when it
// fails, for which the answer is none.
template <class Call>
std::optional<std::wstring> grownText(Call call) {
    std::wstring text(MAX_PATH, L'\0');  // the room most answers fit in at the first call
    for (;;) {
        const size_t length = call(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) return std::nullopt;
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(std::max(length, 2 * text.size()));
    }
}

}  // namespace vdm
