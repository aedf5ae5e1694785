// The elementary operations every real-valued export is built from. Each takes and returns
// an 80-bit extended value; an export rounds its result to SINGLE once, when it returns it.
// None of them touches the floating-point control or status.
#pragma once

#include <cmath>
#include <concepts>

#include "extended.h"
#include "quarter_turns.h"

namespace calclib {

// Sine, cosine and tangent: the C library's within pi/4 of 0, where none needs to reduce,
// and beyond that the C library's of the rest that an exact reduction leaves; so one
// implementation serves whatever the machine has. Arctangent: the C library's.
inline bool reduced(Extended v) {
    return std::isfinite(v) && std::fabs(v) > kHalfPi / 2;
}
inline Extended SINE(Extended v) {
    if (!reduced(v)) return std::sin(v);
    const QuarterTurns t = quarterTurns(v);
    const Extended s = t.quadrant & 1 ? std::cos(t.rest) : std::sin(t.rest);
    return t.quadrant & 2 ? -s : s;
}
inline Extended COSINE(Extended v) {
    if (!reduced(v)) return std::cos(v);
    const QuarterTurns t = quarterTurns(v);
    const Extended c = t.quadrant & 1 ? std::sin(t.rest) : std::cos(t.rest);
    return (t.quadrant + 1) & 2 ? -c : c;
}
inline Extended TANGENT(Extended v) {
    if (!reduced(v)) return std::tan(v);
    const QuarterTurns t = quarterTurns(v);
    return t.quadrant & 1 ? -1 / std::tan(t.rest) : std::tan(t.rest);
}
inline Extended ARCTAN(Extended v) {
    return std::atan(v);
}

// A negative radicand passes through unchanged; the formulas rely on that outside their
// domains. SQUAREROOT and SIGNUM also serve the DOUBLE fast paths, in DOUBLE.
template <std::floating_point Real>
inline Real SQUAREROOT(Real v) {
    return v < 0 ? v : std::sqrt(v);
}

template <std::floating_point Real>
inline Real SIGNUM(Real v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// 0 for an argument that has no finite logarithm (0, a negative number, an infinity), so
// the formulas stay finite outside their domains; a NaN stays a NaN.
inline Extended NATURALLOG(Extended v) {
    if (std::isnan(v)) return v;
    return v > 0 && std::isfinite(v) ? std::log(v) : 0;
}

}  // namespace calclib
