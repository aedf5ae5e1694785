#include "calclib.h"
#include "double_log.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// Inside each domain the C library's inverse functions (of x or of 1/x) keep the results
// that the logarithm formulas cancel away: ARCSINH of large negative x, ARCTANH of small x,
// ARCCOSECH and ARCCOTANH of large x. Outside the domain the formula stands, with
// NATURALLOG's 0 and SQUAREROOT's pass-through, so the value is finite and no error arises.

float extended::ARCSINH(float x) {
    return static_cast<float>(std::asinh(Extended{x}));
}
float extended::ARCCOSH(float x) {
    const Extended v = x;
    if (v >= 1) return static_cast<float>(std::acosh(v));
    return static_cast<float>(NATURALLOG(v + SQUAREROOT(v * v - 1)));
}
float extended::ARCTANH(float x) {
    const Extended v = x;
    if (std::fabs(v) < 1) return static_cast<float>(std::atanh(v));
    return static_cast<float>(NATURALLOG((1 + v) / (1 - v)) / 2);
}
// The formula is accurate on the whole domain 0 < x <= 1: the logarithm's argument is never
// close enough to 1 for its rounding to matter.
float extended::ARCSECH(float x) {
    const Extended v = x;
    return static_cast<float>(NATURALLOG((1 + SQUAREROOT(1 - v * v)) / v));
}
// At x = +-0 the formula's logarithm has the argument 1/x, an infinity, whose NATURALLOG is
// +0 for either zero.
float extended::ARCCOSECH(float x) {
    const Extended v = x;
    return v == 0 ? 0.0f : static_cast<float>(std::asinh(1 / v));
}
float extended::ARCCOTANH(float x) {
    const Extended v = x;
    if (std::fabs(v) > 1) return static_cast<float>(std::atanh(1 / v));
    return static_cast<float>(NATURALLOG((v + 1) / (v - 1)) / 2);
}

// The fast paths in DOUBLE, each as log1p of an argument computed without cancellation
// (log1p passes a relative error on undiminished for a positive argument, and at most 1.4
// times for one above -0.42). Where the formula's logarithm has no positive argument the
// result is exactly +0.
namespace {

// asinh a for a >= 0: from 1/2 on, log(a + sqrt(a*a + 1)), whose argument is within 3U and
// whose logarithm is at least 0.48 (6.2U); below, log1p(a + a*a / (1 + sqrt(1 + a*a))).
Estimate arcsinh(double a) {
    if (a >= 0.5) return {logKernel(a + std::sqrt(a * a + 1)), kLogError + 7 * kU};
    return {log1pKernel(a + a * a / (1 + std::sqrt(1 + a * a))), kLog1pError + 5 * kU};
}

Estimate withSignOf(double v, Estimate e) {
    return {std::copysign(e.value, v), e.relError};
}

}  // namespace

Estimate fast::ARCSINH(float x) {
    const double v = x;
    return withSignOf(v, arcsinh(magnitude(v)));
}

// acosh x = log1p(d + sqrt(d (2 + d))) with d = x - 1, exact below 2^53; from 1.5 on
// log(x + sqrt(x*x - 1)), whose argument is within 3U and whose logarithm is at least 0.96
// (3.2U). Below 1 the
// logarithm's argument x + (x*x - 1) is exact in DOUBLE where it is positive (x > 0.618)
// and negative below 0.6.
Estimate fast::ARCCOSH(float x) {
    const double v = x;
    if (v >= 1.5) return {logKernel(v + std::sqrt(v * v - 1)), kLogError + 4 * kU};
    if (v >= 1) {
        const double d = v - 1;
        return {log1pKernel(d + std::sqrt(d * (2 + d))), kLog1pError + 4 * kU};
    }
    if (v < 0.6) return {0, 0};
    const double argument = v + (v * v - 1);
    if (argument <= 0) return {0, 0};
    return {logKernel(argument), kLogError};
}

// atanh x = log1p(2|x| / (1 - |x|)) / 2 with the sign of x; 1 - |x| is exact from 1/2.
Estimate fast::ARCTANH(float x) {
    const double v = x, a = magnitude(v);
    if (a >= 1) return {0, 0};
    return withSignOf(v, {log1pKernel(2 * a / (1 - a)) / 2, kLog1pError + 2 * kU});
}

// Inside (0, 1]: log1p((1 - x + sqrt(1 - x*x)) / x); up to 1/2 log((1 + sqrt(1 - x*x)) / x),
// whose argument is within 3U and whose logarithm is at least 1.3. Outside, the logarithm's
// argument is (2 - x*x) / x, positive only for 1 < x < sqrt 2 and x < -sqrt 2; near 1 it is taken
// as log1p((1 - x)(2 + x) / x), whose factors are exact there. The extended computation rounds the
// logarithm's argument to within 2^-63 first, which counts where the result is small.
Estimate fast::ARCSECH(float x) {
    const double v = x;
    if (v == 1) return {0, 0};
    if (v > 0 && v <= 0.5) return {logKernel((1 + std::sqrt(1 - v * v)) / v), kLogError + 4 * kU};
    if (v > 0 && v < 1) {
        // The result is at least 2^-11.5 here, so the extended rounding counts at most 12U.
        return {log1pKernel((1 - v + std::sqrt(1 - v * v)) / v), kLog1pError + 16 * kU};
    }
    const double numerator = 2 - v * v;
    if (v >= -1 && v <= 1) return {0, 0};
    if (numerator / v <= 0) return {0, 0};
    const double q = numerator / v;
    const double y = magnitude(q - 1) < 0.5 ? log1pKernel((1 - v) * (2 + v) / v) : logKernel(q);
    return y == 0 ? kUnbounded : Estimate{y, kLog1pError + 5 * kU + 0x1p-61 / magnitude(y)};
}

// asinh(1/|x|) with s = sqrt(x*x + 1): up to |x| = 2, log((1 + s) / |x|), whose argument is
// within 4U and whose logarithm is at least 0.48 (8.3U); beyond, log1p of 1/|x| + 1/(|x| + s)
// as one quotient, within 8U.
Estimate fast::ARCCOSECH(float x) {
    const double v = x, a = magnitude(v), s = std::sqrt(a * a + 1);
    if (a <= 2) return withSignOf(v, {logKernel((1 + s) / a), kLogError + 9 * kU});
    return withSignOf(v, {log1pKernel((a + s + 1) / (a * (a + s))), kLog1pError + 9 * kU});
}

// atanh(1/x) = log1p(2 / (|x| - 1)) / 2 with the sign of x; |x| - 1 is exact below 2^53.
// The extended computation rounds 1/x to within 2^-64 first, which atanh magnifies by
// |x| / (x*x - 1) near 1.
Estimate fast::ARCCOTANH(float x) {
    const double v = x, a = magnitude(v);
    if (a <= 1) return {0, 0};
    const double y = log1pKernel(2 / (a - 1)) / 2;
    return withSignOf(v, {y, kLog1pError + 2 * kU + 0x1p-63 * a / ((a - 1) * (a + 1) * y)});
}

// ARCSINH(x) = ln(x + sqrt(x*x + 1)) as asinh; fast path: log from |x| = 1/2, log1p below
VB_EXPORT VbSingle VB_CALL ARCSINH(VbSingle x) {
    return fastOrExtended(fast::ARCSINH, extended::ARCSINH, x);
}

// ARCCOSH(x) = ln(x + sqrt(x*x - 1)), acosh from 1; below, the radicand passed through, or 0
VB_EXPORT VbSingle VB_CALL ARCCOSH(VbSingle x) {
    return fastOrExtended(fast::ARCCOSH, extended::ARCCOSH, x);
}

// ARCTANH(x) = ln((1 + x) / (1 - x)) / 2 for |x| < 1, as atanh; 0 for |x| >= 1
VB_EXPORT VbSingle VB_CALL ARCTANH(VbSingle x) {
    return fastOrExtended(fast::ARCTANH, extended::ARCTANH, x);
}

// ARCSECH(x) = ln((1 + sqrt(1 - x*x)) / x) on every x; fast path: log1p on (1/2, 1)
VB_EXPORT VbSingle VB_CALL ARCSECH(VbSingle x) {
    return fastOrExtended(fast::ARCSECH, extended::ARCSECH, x);
}

// ARCCOSECH(x) = asinh(1/x), 0 at +-0; fast path: log up to |x| = 2, log1p beyond
VB_EXPORT VbSingle VB_CALL ARCCOSECH(VbSingle x) {
    return fastOrExtended(fast::ARCCOSECH, extended::ARCCOSECH, x);
}

// ARCCOTANH(x) = ln((x + 1) / (x - 1)) / 2 for |x| > 1, as atanh(1/x); 0 for |x| <= 1
VB_EXPORT VbSingle VB_CALL ARCCOTANH(VbSingle x) {
    return fastOrExtended(fast::ARCCOTANH, extended::ARCCOTANH, x);
}
