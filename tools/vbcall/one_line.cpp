/*
 * Copies text byte by byte, replacing control characters with visible escapes so that a message
 * cannot break its line.
 */
#include "one_line.h"

namespace vbcall {

std::string oneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up pass unchanged.
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += "\\x";
            // High digit first: 0x1B becomes \x1B.
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        }
    }
    return line;
}

}  // namespace vbcall
