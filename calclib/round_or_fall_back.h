// The fast path of a CALCLIB export: a DOUBLE evaluation with a proven bound on its relative
// error, kept only when every value within that bound (widened by the extended computation's
// own error) rounds to the same SINGLE; that SINGLE is then the one the extended computation
// rounds to. Otherwise the extended computation itself answers.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "fixed_environment.h"

namespace calclib {

// One rounding of a DOUBLE operation.
inline constexpr double kU = 0x1p-53;

// Adding it to a DOUBLE of magnitude below 2^51 rounds that to an integer k, and the sum's low
// bits hold k in two's complement: the fast paths' argument reductions take k from there.
inline constexpr double kRoundingShift = 0x1.8p52;

// A fast path's value for a result beyond the SINGLE range: it rounds to an infinity of its
// sign, and safely.
inline constexpr double kBeyondSingle = 0x1p1000;

// |exact - value| <= relError * |value|, where exact is the value the extended computation
// approximates; relError 0 claims the value exact.
struct Estimate {
    double value;
    double relError;
};

// An estimate whose bound admits either sign: it never rounds safely.
inline constexpr Estimate kUnbounded = {0, 1};

// |v|. GCC may compute std::fabs in an x87 register on 32-bit x86 even with -mfpmath=sse,
// and the fast paths stay off the x87 unit there: they clear the sign bit instead.
inline double magnitude(double v) {
#if defined(__i386__)
    return std::bit_cast<double>(std::bit_cast<uint64_t>(v) & 0x7FFFFFFFFFFFFFFF);
#else
    return std::fabs(v);
#endif
}

// The SINGLE every value within the bound rounds to, if there is one. The bound is doubled
// and widened by 2^-50 relative: that covers the extended computation's own error (a few
// units of 2^-63 per step, far below the DOUBLE bound of the same steps; a fast path adds
// it where a step of the extended computation cancels) and the rounding of the interval's
// ends, which keep the value's sign even at zero. A value or bound that is not finite never
// counts.
inline bool roundsSafely(Estimate e, float& out) {
    const double r = 2 * e.relError + 0x1p-50;
    const float lo = static_cast<float>(e.value * (1 - r)),
                hi = static_cast<float>(e.value * (1 + r));
    out = lo;
    return std::bit_cast<uint32_t>(lo) == std::bit_cast<uint32_t>(hi) && lo == hi &&
           magnitude(e.value) <= 0x1.fffffffffffffp+1023;
}

// Whether the exponent of f lies within [low, high]: every normal SINGLE for 1 and 254.
inline bool exponentWithin(float f, uint32_t low, uint32_t high) {
    const uint32_t exponent = std::bit_cast<uint32_t>(f) >> 23 & 0xFF;
    return exponent - low <= high - low;
}

// Whether a fast path that rounded safely raised no SSE flag but inexact. It did for normal
// arguments and a normal result away from the range's ends: no fast path then divides by
// zero, makes an invalid operation, or meets an operand or result outside the normal DOUBLE
// range, and the final rounding neither overflows nor underflows. calc_exhaustive checks
// this on every argument.
template <typename... Args>
inline bool raisesInexactOnly(float result, Args... args) {
    return (exponentWithin(args, 1, 254) && ...) && exponentWithin(result, 2, 253);
}

// An export with a fast path: fast(args...) when it rounds safely, otherwise
// extended(args...); arguments that are not finite go to the extended computation. The fast
// paths compute in SSE alone (on 32-bit x86 too, built with -mfpmath=sse), so only the
// extended computation needs the x87 unit's environment.
template <typename... Args>
inline float fastOrExtended(Estimate (*fast)(Args...), float (*extended)(Args...), Args... args) {
    FixedSse sse;
    ((args = pinned(args)), ...);
    float y;
    if ((std::isfinite(args) && ...) && roundsSafely(fast(args...), y)) {
        y = pinned(y);
        if (raisesInexactOnly(y, args...)) sse.raisedInexactOnly();
        return y;
    }
    return inFixedEnvironment(extended, args...);
}

}  // namespace calclib
