#include "calclib.h"
#include "double_exp.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// The C library's hyperbolic functions keep small arguments and never divide infinity by
// infinity, where the sums of exponentials lose both.

namespace {
// The formulas' quotients stand at x = +-0, where COSECH and COTANH have no value: their
// divisor is then +0, so both give +inf for either zero.
Extended sumOfExponentials(Extended v) {
    return EXPONENTIAL(v) + EXPONENTIAL(-v);
}
Extended differenceOfExponentials(Extended v) {
    return EXPONENTIAL(v) - EXPONENTIAL(-v);
}
}  // namespace

float extended::SINH(float x) {
    return static_cast<float>(std::sinh(Extended{x}));
}
float extended::COSH(float x) {
    return static_cast<float>(std::cosh(Extended{x}));
}
float extended::TANH(float x) {
    return static_cast<float>(std::tanh(Extended{x}));
}
float extended::SECH(float x) {
    return static_cast<float>(1 / std::cosh(Extended{x}));
}
float extended::COSECH(float x) {
    const Extended v = x;
    return static_cast<float>(v == 0 ? 2 / differenceOfExponentials(v) : 1 / std::sinh(v));
}
float extended::COTANH(float x) {
    const Extended v = x;
    return static_cast<float>(v == 0 ? sumOfExponentials(v) / differenceOfExponentials(v)
                                     : 1 / std::tanh(v));
}

// The fast paths in DOUBLE. Below |x| = 1/4 sinh x comes from its Taylor series to x^11
// (remainder below 2^-56 relative, 3U in all); from there e^|x| and its reciprocal, whose
// difference loses at most a factor 4 at 1/4. Beyond the SINGLE range each function is its
// limit: e^x and the quotients of it are exact there as SINGLEs.
namespace {

constexpr double kSeriesError = 3 * U;
constexpr double kOverflow = 0x1p1000;  // rounds to infinity as a SINGLE
constexpr double kExpRange = 708;

double sinhSeries(double v) {
    const double z = v * v;
    return v + v * z *
                   (1.0 / 6 +
                    z * (1.0 / 120 + z * (1.0 / 5040 + z * (1.0 / 362880 + z * (1.0 / 39916800)))));
}

// sinh |x| and cosh |x| with their relative errors, for |x| <= kExpRange.
struct Hyperbolic {
    double sinh, sinhError, cosh, coshError;
};
Hyperbolic hyperbolic(double a) {
    const double e = expKernel(a), r = 1 / e;
    // e within kExpError, r within kExpError + U, each half of the sum or difference.
    const double spread = (kExpError * e + (kExpError + U) * r) / 2;
    const double s = (e - r) / 2, c = (e + r) / 2;
    return {s, spread / s + U, c, spread / c + U};
}

// tanh |x| for |x| >= 1/4: 1 - 2/(e^2|x| + 1) as (e - 1)/(e + 1); e - 1 loses at most a
// factor 2.6 at 1/4, so 18U of e/(e + 1) bounds the whole.
Estimate tanhOfMagnitude(double a) {
    const double e = expKernel(2 * a), r = 1 / (e + 1);
    return {(e - 1) * r, 18 * U * e * r / ((e - 1) * r)};
}

}  // namespace

Estimate fast::SINH(float x) {
    const double v = x, a = std::fabs(v);
    if (a < 0.25) return {sinhSeries(v), kSeriesError};
    if (a > kExpRange) return {std::copysign(kOverflow, v), 0};
    const Hyperbolic h = hyperbolic(a);
    return {std::copysign(h.sinh, v), h.sinhError};
}

Estimate fast::COSH(float x) {
    const double a = std::fabs(double{x});
    if (a > kExpRange) return {kOverflow, 0};
    const Hyperbolic h = hyperbolic(a);
    return {h.cosh, h.coshError};
}

// tanh x is 1 to the SINGLE from |x| = 9.01 (1 - tanh x < 2^-25).
Estimate fast::TANH(float x) {
    const double v = x, a = std::fabs(v);
    if (a >= 9.5) return {std::copysign(1.0, v), 0};
    if (a < 0.25) {
        const double s = sinhSeries(v);
        return {s / std::sqrt(1 + s * s), 2 * kSeriesError + 2 * U};
    }
    const Estimate t = tanhOfMagnitude(a);
    return {std::copysign(t.value, v), t.relError};
}

// sech x is below 2^-150 from |x| = 105.
Estimate fast::SECH(float x) {
    const double a = std::fabs(double{x});
    if (a > 110) return {0, 0};
    const Hyperbolic h = hyperbolic(a);
    return {1 / h.cosh, h.coshError + U};
}

Estimate fast::COSECH(float x) {
    const double v = x, a = std::fabs(v);
    if (a < 0.25) return {1 / sinhSeries(v), kSeriesError + U};
    if (a > 110) return {std::copysign(0.0, v), 0};
    const Hyperbolic h = hyperbolic(a);
    return {std::copysign(1 / h.sinh, v), h.sinhError + U};
}

// coth x is 1 to the SINGLE from |x| = 9.01 (coth x - 1 < 2^-24).
Estimate fast::COTANH(float x) {
    const double v = x, a = std::fabs(v);
    if (a >= 9.5) return {std::copysign(1.0, v), 0};
    if (a < 0.25) {
        const double s = sinhSeries(v);
        return {std::sqrt(1 + s * s) / s, 2 * kSeriesError + 2 * U};
    }
    const Estimate t = tanhOfMagnitude(a);
    return {std::copysign(1 / t.value, v), t.relError + U};
}

// sinh x = (e^x - e^-x) / 2
VB_EXPORT VbSingle VB_CALL SINH(VbSingle x) {
    return fastOrExtended(fast::SINH, extended::SINH, x);
}

// cosh x = (e^x + e^-x) / 2
VB_EXPORT VbSingle VB_CALL COSH(VbSingle x) {
    return fastOrExtended(fast::COSH, extended::COSH, x);
}

// tanh x = sinh x / cosh x
VB_EXPORT VbSingle VB_CALL TANH(VbSingle x) {
    return fastOrExtended(fast::TANH, extended::TANH, x);
}

// sech x = 1 / cosh x
VB_EXPORT VbSingle VB_CALL SECH(VbSingle x) {
    return fastOrExtended(fast::SECH, extended::SECH, x);
}

// cosech x = 1 / sinh x; +inf at either zero
VB_EXPORT VbSingle VB_CALL COSECH(VbSingle x) {
    return fastOrExtended(fast::COSECH, extended::COSECH, x);
}

// coth x = cosh x / sinh x; +inf at either zero
VB_EXPORT VbSingle VB_CALL COTANH(VbSingle x) {
    return fastOrExtended(fast::COTANH, extended::COTANH, x);
}
