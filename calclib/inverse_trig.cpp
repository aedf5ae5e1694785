#include "calclib.h"
#include "double_atan.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// Each formula holds on every SINGLE: inside the domain it is accurate (x*x is exact in the
// extended format, and a float never comes close enough to +-1 for the subtraction from
// kHalfPi to lose the result), outside it SQUAREROOT passes the negative radicand through
// and the value stays finite. At |x| = 1 the quotient is +-inf and ARCTAN gives exactly
// +-kHalfPi.

float extended::ARCSIN(float x) {
    const Extended v = x;
    return static_cast<float>(ARCTAN(v / SQUAREROOT(1 - v * v)));
}
float extended::ARCCOS(float x) {
    const Extended v = x;
    return static_cast<float>(kHalfPi - ARCTAN(v / SQUAREROOT(1 - v * v)));
}
float extended::ARCSEC(float x) {
    const Extended v = x;
    return static_cast<float>(kHalfPi - ARCTAN(SIGNUM(v) / SQUAREROOT(v * v - 1)));
}
float extended::ARCCOSEC(float x) {
    const Extended v = x;
    return static_cast<float>(ARCTAN(SIGNUM(v) / SQUAREROOT(v * v - 1)));
}
// pi/2 - arctan(x), in 0 to pi. For positive x that is arctan(1/x), which keeps the small
// results of large arguments that the subtraction would cancel away.
float extended::ARCCOTAN(float x) {
    const Extended v = x;
    return static_cast<float>(v > 0 ? ARCTAN(1 / v) : kHalfPi - ARCTAN(v));
}

// The fast paths evaluate the same formulas in DOUBLE. For a SINGLE x, x*x is exact and so
// is 1 - x*x or x*x - 1 below 2^26 (and rounded once above, where nothing cancels): the
// quotient under the arctangent (or its inverse, which atanOfQuotient forms instead) is
// within 3U, and the arctangent passes a relative error on undiminished.
namespace {

constexpr double kQuotientError = 3 * kU;
// kHalfPi less pi/2.
constexpr double kHalfPiExcess = 0x1.d9cceba3f91f2p-66;

// n / d, with d = +0 giving the infinity without a division by zero.
double quotient(double n, double d) {
    return d == 0 ? std::copysign(INFINITY, n) : n / d;
}

// kHalfPi - ARCTAN(n / d) for n and d not both zero. For a positive quotient that is the
// arctangent of d / n plus kHalfPi's excess, computed without cancellation; the extended
// computation rounds ARCTAN to within 2^-64 before it subtracts, which counts where the
// result is small (below 2^-9 it is more than kU).
Estimate halfPiLessArctan(double n, double d) {
    if (n != 0 && std::signbit(n) == std::signbit(d)) {
        const double y = atanOfQuotient(d, n) + kHalfPiExcess;
        return {y, kAtanError + kQuotientError + kU + (y < 0x1p-9 ? 0x1p-62 / y : kU)};
    }
    return {kHalfPiDouble + atanOfQuotient(magnitude(n), magnitude(d)),
            kAtanError + kQuotientError + 2 * kU};
}

}  // namespace

// The radicand is 0 only at |x| = 1, where the numerator is not.
Estimate fast::ARCSIN(float x) {
    const double v = x;
    return {atanOfQuotient(v, SQUAREROOT(1 - v * v)), kAtanError + kQuotientError};
}

Estimate fast::ARCCOS(float x) {
    const double v = x;
    return halfPiLessArctan(v, SQUAREROOT(1 - v * v));
}

// SIGNUM is 0 only at 0, where the radicand -1 passes through.
Estimate fast::ARCSEC(float x) {
    const double v = x;
    return halfPiLessArctan(SIGNUM(v), SQUAREROOT(v * v - 1));
}

Estimate fast::ARCCOSEC(float x) {
    const double v = x;
    return {atanKernel(quotient(SIGNUM(v), SQUAREROOT(v * v - 1))), kAtanError + kQuotientError};
}

Estimate fast::ARCCOTAN(float x) {
    const double v = x;
    if (v > 0) return {atanKernel(1 / v), kAtanError + kU};
    return {kHalfPiDouble + atanKernel(-v), kAtanError + 2 * kU};
}

// ARCSIN(x) = arctan(x / sqrt(1 - x*x)), the radicand passed through beyond |x| = 1
VB_EXPORT VbSingle VB_CALL ARCSIN(VbSingle x) {
    return fastOrExtended(fast::ARCSIN, extended::ARCSIN, x);
}

// ARCCOS(x) = kHalfPi - arctan(x / sqrt(1 - x*x)); fast path: arctan(1/q) for a quotient q > 0
VB_EXPORT VbSingle VB_CALL ARCCOS(VbSingle x) {
    return fastOrExtended(fast::ARCCOS, extended::ARCCOS, x);
}

// ARCSEC(x) = kHalfPi - arctan(sgn x / sqrt(x*x - 1)); fast path: arctan(1/q) for q > 0
VB_EXPORT VbSingle VB_CALL ARCSEC(VbSingle x) {
    return fastOrExtended(fast::ARCSEC, extended::ARCSEC, x);
}

// ARCCOSEC(x) = arctan(sgn x / sqrt(x*x - 1)), -0 at +-0 and finite inside (-1, 1)
VB_EXPORT VbSingle VB_CALL ARCCOSEC(VbSingle x) {
    return fastOrExtended(fast::ARCCOSEC, extended::ARCCOSEC, x);
}

// ARCCOTAN(x) = kHalfPi - arctan x, taken as arctan(1/x) for x > 0
VB_EXPORT VbSingle VB_CALL ARCCOTAN(VbSingle x) {
    return fastOrExtended(fast::ARCCOTAN, extended::ARCCOTAN, x);
}
