// SINGLE results compared bit for bit, so that +0 and -0 differ, with both values and both bit
// patterns shown where they do.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

namespace calclib_test {

inline std::string toString(float v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

// "-0 (0x80000000)".
inline std::string withBits(float v) {
    char bits[16];
    std::snprintf(bits, sizeof bits, " (0x%08X)", std::bit_cast<uint32_t>(v));
    return toString(v) + bits;
}

// Empty when y is the expected SINGLE bit for bit (any NaN matching any NaN), otherwise both,
// each with its bits.
inline std::string bitsMismatch(float y, float expected) {
    const bool same = std::isnan(y)
                          ? std::isnan(expected)
                          : std::bit_cast<uint32_t>(y) == std::bit_cast<uint32_t>(expected);
    return same ? "" : withBits(y) + ", expected " + withBits(expected);
}

}  // namespace calclib_test
