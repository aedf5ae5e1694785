// Arctangents in DOUBLE for the fast paths: w = |z|, or 1/|z| above 1 (then pi/2 minus the
// arctangent of w); w = c + ... with c = j/32 nearest w, atan w = atan c + atan t with
// t = (w - c)/(1 + w c), |t| <= 1/64, atan t by its Taylor polynomial to t^9 (remainder below
// 2^-63 relative). w - c is exact. Relative error below 16U (about 7U where j = 1, where
// atan c is twice the result; about 11U above 1). A quotient's arctangent takes w as the
// quotient of the smaller magnitude by the larger, with no rounding of the quotient itself.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "extended.h"
#include "round_or_fall_back.h"

namespace calclib {

inline constexpr double kAtanError = 16 * kU;

// atan(j/32), each correctly rounded.
inline constexpr double kAtanTable[33] = {
    0x0p+0,
    0x1.ffd55bba97625p-6,
    0x1.ff55bb72cfdeap-5,
    0x1.7ee182602f10fp-4,
    0x1.fd5ba9aac2f6ep-4,
    0x1.3d6eee8c6626cp-3,
    0x1.7b97b4bce5b02p-3,
    0x1.b90d7529260a2p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.18bf5a30bf178p-2,
    0x1.362773707ebccp-2,
    0x1.530ad9951cd4ap-2,
    0x1.6f61941e4def1p-2,
    0x1.8b24d394a1b25p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.c0db4c94ec9fp-2,
    0x1.dac670561bb4fp-2,
    0x1.f40dd0b541418p-2,
    0x1.0657e94db30dp-1,
    0x1.1255d9bfbd2a9p-1,
    0x1.1e00babdefeb4p-1,
    0x1.2958e59308e31p-1,
    0x1.345f01cce37bbp-1,
    0x1.3f13fb89e96f4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.538f57b89061fp-1,
    0x1.5d58987169b18p-1,
    0x1.66d663923e087p-1,
    0x1.700a7c5784634p-1,
    0x1.78f6bbd5d315ep-1,
    0x1.819d0b7158a4dp-1,
    0x1.89ff5ff57f1f8p-1,
    0x1.921fb54442d18p-1,
};

// atan w for 0 <= w <= 1, or pi/2 less it when above.
inline double atanReduced(double w, bool above) {
    const int j = static_cast<int>(w * 32 + 0.5);
    const double c = j * (1.0 / 32);
    const double t = (w - c) / (1 + w * c);
    const double t2 = t * t;
    const double p = t + t * t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9))));
    const double r = kAtanTable[j] + p;
    return above ? kHalfPiDouble - r : r;
}

// For any z but a NaN; +-inf gives +-pi/2.
inline double atanKernel(double z) {
    const double a = magnitude(z);
    const bool above = a > 1;
    return std::copysign(atanReduced(above ? 1 / a : a, above), z);
}

// atan(n / d) for finite n and d not both zero (d = 0 gives +-pi/2), with one division: the
// smaller magnitude over the larger, so that w takes one rounding where atanKernel of a
// rounded quotient above 1 takes two. The sign is that of n / d, zeros included.
inline double atanOfQuotient(double n, double d) {
    const double a = magnitude(n), b = magnitude(d);
    const bool above = a > b;
    const double r = atanReduced(above ? b / a : a / b, above);
    const uint64_t sign = (std::bit_cast<uint64_t>(n) ^ std::bit_cast<uint64_t>(d)) & (1ull << 63);
    return std::bit_cast<double>(std::bit_cast<uint64_t>(r) | sign);
}

}  // namespace calclib
