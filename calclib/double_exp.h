// e^x in DOUBLE for the fast paths: x = (32k + j) ln2/32 + r with |r| <= ln2/64, e^x =
// 2^k * 2^(j/32) * e^r, e^r by its Taylor polynomial to r^6 (remainder below 2^-57).
// Relative error below 6U: the table entry, the polynomial (about 1.2U) and the product
// round once each; the reduction of r is exact but for the tail of ln2/32 (below 2^-80).
#pragma once

#include <bit>
#include <cstdint>

#include "round_or_fall_back.h"

namespace calclib {

inline constexpr double kExpError = 6 * kU;

// 2^(j/32), each correctly rounded.
inline constexpr double kExp2Table[32] = {
    0x1p+0,
    0x1.059b0d3158574p+0,
    0x1.0b5586cf9890fp+0,
    0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0,
    0x1.1d4873168b9aap+0,
    0x1.2387a6e756238p+0,
    0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0,
    0x1.371a7373aa9cbp+0,
    0x1.3dea64c123422p+0,
    0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0,
    0x1.5342b569d4f82p+0,
    0x1.5ab07dd485429p+0,
    0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0,
    0x1.71f75e8ec5f74p+0,
    0x1.7a11473eb0187p+0,
    0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0,
    0x1.93737b0cdc5e5p+0,
    0x1.9c49182a3f09p+0,
    0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0,
    0x1.b7f76f2fb5e47p+0,
    0x1.c199bdd85529cp+0,
    0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0,
    0x1.dfc97337b9b5fp+0,
    0x1.ea4afa2a490dap+0,
    0x1.f50765b6e454p+0,
};

// For |x| <= 708, where the result and its reciprocal are normal DOUBLEs.
inline double expKernel(double x) {
    constexpr double k32OverLn2 = 0x1.71547652b82fep+5;
    constexpr double kLn2Over32High = 0x1.62e42fefap-6;  // 37 bits: k times it is exact
    constexpr double kLn2Over32Low = 0x1.cf79abc9e3b3ap-45;
    const double shifted = x * k32OverLn2 + kRoundingShift;
    const int64_t k = std::bit_cast<int64_t>(shifted) - std::bit_cast<int64_t>(kRoundingShift);
    const double kd = shifted - kRoundingShift;
    const double r = (x - kd * kLn2Over32High) - kd * kLn2Over32Low;
    const double p =
        1 + r * (1 + r * (1.0 / 2 +
                          r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720))))));
    const uint64_t scale = static_cast<uint64_t>(k >> 5) << 52;
    return std::bit_cast<double>(std::bit_cast<uint64_t>(kExp2Table[k & 31]) + scale) * p;
}

}  // namespace calclib
