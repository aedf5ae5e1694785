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

// e^|x| and its reciprocal, each half of sinh |x| and cosh |x|, for |x| <= kExpRange.
struct Exponentials {
    double e, r;
    // e within kExpError, r within kExpError + U; half of either sum within that.
    double spread() const { return (kExpError * e + (kExpError + U) * r) / 2; }
    Estimate sinh() const {
        const double s = (e - r) / 2;
        return {s, spread() / s + U};
    }
    Estimate cosh() const {
        const double c = (e + r) / 2;
        return {c, spread() / c + U};
    }
};
Exponentials exponentials(double a) {
    const double e = expKernel(a);
    return {e, 1 / e};
}

// tanh |x| and coth |x| for |x| >= 1/4 as (e - 1)/(e + 1) and its inverse, e = e^2|x|: e - 1
// loses at most a factor e/(e - 1) <= 2.55 of e's error, so 46U bounds either.
constexpr double kTanhError = 46 * U;
double tanhOfMagnitude(double a) {
    const double e = expKernel(2 * a);
    return (e - 1) / (e + 1);
}
double cothOfMagnitude(double a) {
    const double e = expKernel(2 * a);
    return (e + 1) / (e - 1);
}

}  // namespace

Estimate fast::SINH(float x) {
    const double v = x, a = magnitude(v);
    if (a < 0.25) return {sinhSeries(v), kSeriesError};
    if (a > kExpRange) return {std::copysign(kOverflow, v), 0};
    const Estimate s = exponentials(a).sinh();
    return {std::copysign(s.value, v), s.relError};
}

Estimate fast::COSH(float x) {
    const double a = magnitude(double{x});
    if (a > kExpRange) return {kOverflow, 0};
    return exponentials(a).cosh();
}

// tanh x is 1 to the SINGLE from |x| = 9.02 (1 - tanh x < 2^-25).
Estimate fast::TANH(float x) {
    const double v = x, a = magnitude(v);
    if (a >= 9.05) return {std::copysign(1.0, v), 0};
    if (a < 0.25) {
        const double s = sinhSeries(v);
        return {s / std::sqrt(1 + s * s), 2 * kSeriesError + 2 * U};
    }
    return {std::copysign(tanhOfMagnitude(a), v), kTanhError};
}

// sech x is below 2^-150 from |x| = 105.
Estimate fast::SECH(float x) {
    const double a = magnitude(double{x});
    if (a > 110) return {0, 0};
    const Estimate c = exponentials(a).cosh();
    return {1 / c.value, c.relError + U};
}

Estimate fast::COSECH(float x) {
    const double v = x, a = magnitude(v);
    if (a < 0.25) return {1 / sinhSeries(v), kSeriesError + U};
    if (a > 110) return {std::copysign(0.0, v), 0};
    const Estimate s = exponentials(a).sinh();
    return {std::copysign(1 / s.value, v), s.relError + U};
}

// coth x is 1 to the SINGLE from |x| = 8.7 (coth x - 1 < 2^-24).
Estimate fast::COTANH(float x) {
    const double v = x, a = magnitude(v);
    if (a >= 9.05) return {std::copysign(1.0, v), 0};
    if (a < 0.25) {
        const double s = sinhSeries(v);
        return {std::sqrt(1 + s * s) / s, 2 * kSeriesError + 2 * U};
    }
    return {std::copysign(cothOfMagnitude(a), v), kTanhError};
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
