// Natural logarithms in DOUBLE for the fast paths: x = 2^e m with m in [0.75, 1.5), m = c (1 + t)
// with c = 0.75 + j/64 nearest m and |t| <= 1/96, log x = e ln2 + log c + log1p(t), log1p(t)
// by its Taylor polynomial to t^8 (remainder below 2^-55 relative). m - c is exact; where
// c = 1, t = m - 1 exactly and the result is accurate relative however close x is to 1.
// Relative error below 8U: at worst (e = -1, m near 1.5) the terms, each within 1U of
// their sum, round three times.
#pragma once

#include <bit>
#include <cstdint>

#include "round_or_fall_back.h"

namespace calclib {

inline constexpr double kLogError = 8 * kU;
inline constexpr double kLog1pError = 10 * kU;

// log(c) and 1/c, each correctly rounded, and c = 0.75 + j/64.
inline constexpr double kLogTable[49][3] = {
    {-0x1.269621134db92p-2, 0x1.5555555555555p+0, 0.75},
    {-0x1.1178e8227e47cp-2, 0x1.4e5e0a72f0539p+0, 0.765625},
    {-0x1.f991c6cb3b379p-3, 0x1.47ae147ae147bp+0, 0.78125},
    {-0x1.d1037f2655e7bp-3, 0x1.4141414141414p+0, 0.796875},
    {-0x1.a93ed3c8ad9e3p-3, 0x1.3b13b13b13b14p+0, 0.8125},
    {-0x1.823c16551a3c2p-3, 0x1.3521cfb2b78c1p+0, 0.828125},
    {-0x1.5bf406b543db2p-3, 0x1.2f684bda12f68p+0, 0.84375},
    {-0x1.365fcb0159016p-3, 0x1.29e4129e4129ep+0, 0.859375},
    {-0x1.1178e8227e47cp-3, 0x1.2492492492492p+0, 0.875},
    {-0x1.da727638446a2p-4, 0x1.1f7047dc11f7p+0, 0.890625},
    {-0x1.9335e5d594989p-4, 0x1.1a7b9611a7b96p+0, 0.90625},
    {-0x1.4d3115d207eacp-4, 0x1.15b1e5f75270dp+0, 0.921875},
    {-0x1.08598b59e3a07p-4, 0x1.1111111111111p+0, 0.9375},
    {-0x1.894aa149fb343p-5, 0x1.0c9714fbcda3bp+0, 0.953125},
    {-0x1.0415d89e74444p-5, 0x1.0842108421084p+0, 0.96875},
    {-0x1.0205658935847p-6, 0x1.041041041041p+0, 0.984375},
    {0x0p+0, 0x1p+0, 1.0},
    {0x1.fc0a8b0fc03e4p-7, 0x1.f81f81f81f82p-1, 1.015625},
    {0x1.f829b0e7833p-6, 0x1.f07c1f07c1f08p-1, 1.03125},
    {0x1.77458f632dcfcp-5, 0x1.e9131abf0b767p-1, 1.046875},
    {0x1.f0a30c01162a6p-5, 0x1.e1e1e1e1e1e1ep-1, 1.0625},
    {0x1.341d7961bd1d1p-4, 0x1.dae6076b981dbp-1, 1.078125},
    {0x1.6f0d28ae56b4cp-4, 0x1.d41d41d41d41dp-1, 1.09375},
    {0x1.a926d3a4ad563p-4, 0x1.cd85689039b0bp-1, 1.109375},
    {0x1.e27076e2af2e6p-4, 0x1.c71c71c71c71cp-1, 1.125},
    {0x1.0d77e7cd08e59p-3, 0x1.c0e070381c0ep-1, 1.140625},
    {0x1.29552f81ff523p-3, 0x1.bacf914c1badp-1, 1.15625},
    {0x1.44d2b6ccb7d1ep-3, 0x1.b4e81b4e81b4fp-1, 1.171875},
    {0x1.5ff3070a793d4p-3, 0x1.af286bca1af28p-1, 1.1875},
    {0x1.7ab890210d909p-3, 0x1.a98ef606a63bep-1, 1.203125},
    {0x1.9525a9cf456b4p-3, 0x1.a41a41a41a41ap-1, 1.21875},
    {0x1.af3c94e80bff3p-3, 0x1.9ec8e951033d9p-1, 1.234375},
    {0x1.c8ff7c79a9a22p-3, 0x1.999999999999ap-1, 1.25},
    {0x1.e27076e2af2e6p-3, 0x1.948b0fcd6e9ep-1, 1.265625},
    {0x1.fb9186d5e3e2bp-3, 0x1.8f9c18f9c18fap-1, 1.28125},
    {0x1.0a324e27390e3p-2, 0x1.8acb90f6bf3aap-1, 1.296875},
    {0x1.1675cababa60ep-2, 0x1.8618618618618p-1, 1.3125},
    {0x1.22941fbcf7966p-2, 0x1.8181818181818p-1, 1.328125},
    {0x1.2e8e2bae11d31p-2, 0x1.7d05f417d05f4p-1, 1.34375},
    {0x1.3a64c556945eap-2, 0x1.78a4c8178a4c8p-1, 1.359375},
    {0x1.4618bc21c5ec2p-2, 0x1.745d1745d1746p-1, 1.375},
    {0x1.51aad872df82dp-2, 0x1.702e05c0b817p-1, 1.390625},
    {0x1.5d1bdbf5809cap-2, 0x1.6c16c16c16c17p-1, 1.40625},
    {0x1.686c81e9b14afp-2, 0x1.6816816816817p-1, 1.421875},
    {0x1.739d7f6bbd007p-2, 0x1.642c8590b2164p-1, 1.4375},
    {0x1.7eaf83b82afc3p-2, 0x1.6058160581606p-1, 1.453125},
    {0x1.89a3386c1425bp-2, 0x1.5c9882b931057p-1, 1.46875},
    {0x1.947941c2116fbp-2, 0x1.58ed2308158edp-1, 1.484375},
    {0x1.9f323ecbf984cp-2, 0x1.5555555555555p-1, 1.5},
};

// log(x + delta) for a positive, finite, normal x and |delta| <= kU x: delta joins t, which it
// moves by at most 2U.
inline double logKernel(double x, double delta = 0) {
    constexpr double kLn2High = 0x1.62e42fefa4p-1;  // 39 bits: e times it is exact
    constexpr double kLn2Low = -0x1.8432a1b0e2634p-43;
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int64_t e = static_cast<int64_t>(bits - std::bit_cast<uint64_t>(0.75)) >> 52;
    const double m = std::bit_cast<double>(bits - (static_cast<uint64_t>(e) << 52));
    const double unscale = std::bit_cast<double>((1023 - e) << 52);  // 2^-e
    // j = round((m - 0.75) 64) from the fraction bits: m = 1 + f gives 16 + round(64 f),
    // m = (1 + f) / 2 gives round(32 f) - 16.
    const uint64_t fraction = bits & 0x000FFFFFFFFFFFFFu;
    const int j = e == static_cast<int64_t>((bits >> 52 & 0x7FF) - 1023)
                      ? 16 + static_cast<int>(((fraction >> 45) + 1) >> 1)
                      : static_cast<int>(((fraction >> 46) + 1) >> 1) - 16;
    const double* entry = kLogTable[j];
    const double t = (m - entry[2]) * entry[1] + delta * unscale * entry[1];
    // t - t^2/2 + ... - t^8/8, the powers grouped to shorten the chain of dependent steps.
    const double t2 = t * t, t4 = t2 * t2;
    const double q = (-1.0 / 2 + t * (1.0 / 3)) + t2 * (-1.0 / 4 + t * (1.0 / 5)) +
                     t4 * ((-1.0 / 6 + t * (1.0 / 7)) + t2 * (-1.0 / 8));
    // e fits in 32 bits, and 32-bit x86 converts a 64-bit integer on the x87 unit.
    const double ed = static_cast<int32_t>(e);
    return (ed * kLn2High + entry[0]) + ((t + t2 * q) + ed * kLn2Low);
}

// log(1 + y) for y > -1: the logarithm of the rounded sum, corrected by the rounding error,
// which is exact.
inline double log1pKernel(double y) {
    const double sum = 1 + y;
    return logKernel(sum, y - (sum - 1));
}

}  // namespace calclib
