// A name made of a prefix, a number and a suffix, appended in turn: GCC 12 at -O3 takes
// "text" + std::to_string(n) for an overlapping copy (-Wrestrict).
#pragma once

#include <string>

inline std::string numbered(const std::string& prefix, unsigned number, const char* suffix = "") {
    std::string text = prefix;
    return text.append(std::to_string(number)).append(suffix);
}
