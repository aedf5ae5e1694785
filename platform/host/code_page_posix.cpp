/*
 * Passes names between host and DOS as unchanged bytes, apart from upper-casing ASCII letters, and
 * encodes wide text as UTF-8.
 */
#include "host/code_page.h"

#include <algorithm>

#include "core/ascii.h"

namespace vdm {

size_t utf16Length(const uint16_t* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

bool leadByte(char) {
    return false;
}

// Always holds a value here; the optional serves hosts where the conversion can fail.
std::optional<std::string> hostTextOfDosName(std::string_view name) {
    return std::string(name);
}

std::string upperDosText(std::string_view hostName, char) {
    std::string text(hostName);
    std::transform(text.begin(), text.end(), text.begin(), upperAscii<char>);
    return text;
}

std::optional<std::string> utf8FromUtf16(Utf16View text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A low half met here has no high half before it, because a valid pair's low half is
        // consumed together with its high half below.
        if (c >= 0xDC00 && c < 0xE000) return std::nullopt;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000)
                return std::nullopt;
            // Each half carries ten bits: D83Dh DE00h gives 10000h + F400h + 200h = 1F600h,
            // written as F0h 9Fh 98h 80h. The ++i skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace vdm
