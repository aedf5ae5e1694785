// ASCII letters in upper case, every other character as it is: the DOS's rule for names, and
// how module and export names are matched. No locale is consulted.
#pragma once

namespace vdm {

template <class Char>
constexpr Char upperAscii(Char c) {
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

}  // namespace vdm
