#include "calclib.h"
#include "double_exp.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// The C library's hyperbolic functions keep small arguments and never divide infinity by
// infinity, where the sums of exponentials lose both.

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
// At x = +-0, where COSECH and COTANH have no value, the formulas' quotients stand: their
// divisor e^x - e^-x is then +0, so both give +inf for either zero.
float extended::COSECH(float x) {
    const Extended v = x;
    return v == 0 ? INFINITY : static_cast<float>(1 / std::sinh(v));
}
float extended::COTANH(float x) {
    const Extended v = x;
    return v == 0 ? INFINITY : static_cast<float>(1 / std::tanh(v));
}

// The fast paths in DOUBLE. Below |x| = 1/4 sinh x comes from its Taylor series to x^11
// (remainder below 2^-56 relative, 3U in all); from there e^|x| and its reciprocal, whose
// difference loses at most a factor 4 at 1/4. Beyond the SINGLE range each function is its
// limit: e^x and the quotients of it are exact there as SINGLEs.
namespace {

constexpr double kSeriesError = 3 * kU;
constexpr double kSeriesRange = 0.25;
constexpr double kExpRange = 708;
// tanh x and coth x are 1 to the SINGLE from |x| = 9.02 (1 - tanh x < 2^-25) and from 8.7
// (coth x - 1 < 2^-24); sech x and cosech x are below 2^-150 from 105.
constexpr double kTanhCothAreOne = 9.05;
constexpr double kSechCosechAreZero = 110;

double sinhSeries(double v) {
    const double z = v * v;
    return v + v * z *
                   (1.0 / 6 +
                    z * (1.0 / 120 + z * (1.0 / 5040 + z * (1.0 / 362880 + z * (1.0 / 39916800)))));
}

// e^|x| and its reciprocal, each half of sinh |x| and cosh |x|, for |x| <= kExpRange.
struct Exponentials {
    double e, r;
    // e within kExpError, r within kExpError + kU; half of either sum within that.
    double spread() const { return (kExpError * e + (kExpError + kU) * r) / 2; }
    Estimate sinh() const {
        const double s = (e - r) / 2;
        return {s, spread() / s + kU};
    }
    Estimate cosh() const {
        const double c = (e + r) / 2;
        return {c, spread() / c + kU};
    }
};
Exponentials exponentials(double a) {
    const double e = expKernel(a);
    return {e, 1 / e};
}

// tanh |x| and coth |x| for |x| >= 1/4 as (e - 1)/(e + 1) and its inverse, e = e^2|x|: e - 1
// loses at most a factor e/(e - 1) <= 2.55 of e's error, so 46U bounds either.
constexpr double kTanhError = 46 * kU;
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
    if (a < kSeriesRange) return {sinhSeries(v), kSeriesError};
    if (a > kExpRange) return {std::copysign(kBeyondSingle, v), 0};
    const Estimate s = exponentials(a).sinh();
    return {std::copysign(s.value, v), s.relError};
}

Estimate fast::COSH(float x) {
    const double a = magnitude(double{x});
    if (a > kExpRange) return {kBeyondSingle, 0};
    return exponentials(a).cosh();
}

Estimate fast::TANH(float x) {
    const double v = x, a = magnitude(v);
    if (a >= kTanhCothAreOne) return {std::copysign(1.0, v), 0};
    if (a < kSeriesRange) {
        const double s = sinhSeries(v);
        return {s / std::sqrt(1 + s * s), 2 * kSeriesError + 2 * kU};
    }
    return {std::copysign(tanhOfMagnitude(a), v), kTanhError};
}

Estimate fast::SECH(float x) {
    const double a = magnitude(double{x});
    if (a > kSechCosechAreZero) return {0, 0};
    const Estimate c = exponentials(a).cosh();
    return {1 / c.value, c.relError + kU};
}

Estimate fast::COSECH(float x) {
    const double v = x, a = magnitude(v);
    if (a < kSeriesRange) return {1 / sinhSeries(v), kSeriesError + kU};
    if (a > kSechCosechAreZero) return {std::copysign(0.0, v), 0};
    const Estimate s = exponentials(a).sinh();
    return {std::copysign(1 / s.value, v), s.relError + kU};
}

Estimate fast::COTANH(float x) {
    const double v = x, a = magnitude(v);
    if (a >= kTanhCothAreOne) return {std::copysign(1.0, v), 0};
    if (a < kSeriesRange) {
        const double s = sinhSeries(v);
        return {std::sqrt(1 + s * s) / s, 2 * kSeriesError + 2 * kU};
    }
    return {std::copysign(cothOfMagnitude(a), v), kTanhError};
}

// SINH(x) = (e^x - e^-x) / 2; fast path: series below |x| = 1/4, e^|x| to 708, +-inf beyond
VB_EXPORT VbSingle VB_CALL SINH(VbSingle x) {
    return fastOrExtended(fast::SINH, extended::SINH, x);
}

// COSH(x) = (e^x + e^-x) / 2; fast path: e^|x| and its reciprocal to |x| = 708, +inf beyond
VB_EXPORT VbSingle VB_CALL COSH(VbSingle x) {
    return fastOrExtended(fast::COSH, extended::COSH, x);
}

// TANH(x) = sinh x / cosh x; fast path: series below |x| = 1/4, e^2|x| to 9.05, +-1 beyond
VB_EXPORT VbSingle VB_CALL TANH(VbSingle x) {
    return fastOrExtended(fast::TANH, extended::TANH, x);
}

// SECH(x) = 1 / cosh x; fast path: e^|x| and its reciprocal to |x| = 110, 0 beyond
VB_EXPORT VbSingle VB_CALL SECH(VbSingle x) {
    return fastOrExtended(fast::SECH, extended::SECH, x);
}

// COSECH(x) = 1 / sinh x, +inf at +-0; fast path: series below 1/4, e^|x| to 110, +-0 beyond
VB_EXPORT VbSingle VB_CALL COSECH(VbSingle x) {
    return fastOrExtended(fast::COSECH, extended::COSECH, x);
}

// COTANH(x) = cosh x / sinh x, +inf at +-0; fast path: series below 1/4, e^2|x| to 9.05, +-1 beyond
VB_EXPORT VbSingle VB_CALL COTANH(VbSingle x) {
    return fastOrExtended(fast::COTANH, extended::COTANH, x);
}
