#include "calclib.h"
#include "elementary.h"

using namespace calclib;

// Inside each domain the C library's inverse functions (of x or of 1/x) keep the results
// that the logarithm formulas cancel away: ARCSINH of large negative x, ARCTANH of small x,
// ARCCOSECH and ARCCOTANH of large x. Outside the domain the old formula stands, with
// NATURALLOG's 0 and SQUAREROOT's pass-through, so the value is finite and no error arises.

VB_EXPORT VbSingle VB_CALL ARCSINH(VbSingle x) {
    return static_cast<VbSingle>(std::asinh(Extended{x}));
}

VB_EXPORT VbSingle VB_CALL ARCCOSH(VbSingle x) {
    const Extended v = x;
    if (v >= 1) return static_cast<VbSingle>(std::acosh(v));
    return static_cast<VbSingle>(NATURALLOG(v + SQUAREROOT(v * v - 1)));
}

VB_EXPORT VbSingle VB_CALL ARCTANH(VbSingle x) {
    const Extended v = x;
    if (std::fabs(v) < 1) return static_cast<VbSingle>(std::atanh(v));
    return static_cast<VbSingle>(NATURALLOG((1 + v) / (1 - v)) / 2);
}

// The formula is accurate on the whole domain 0 < x <= 1: the logarithm's argument is never
// close enough to 1 for its rounding to matter.
VB_EXPORT VbSingle VB_CALL ARCSECH(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(NATURALLOG((1 + SQUAREROOT(1 - v * v)) / v));
}

VB_EXPORT VbSingle VB_CALL ARCCOSECH(VbSingle x) {
    const Extended v = x;
    if (v != 0) return static_cast<VbSingle>(std::asinh(1 / v));
    return static_cast<VbSingle>(NATURALLOG((SIGNUM(v) * SQUAREROOT(v * v + 1) + 1) / v));
}

VB_EXPORT VbSingle VB_CALL ARCCOTANH(VbSingle x) {
    const Extended v = x;
    if (std::fabs(v) > 1) return static_cast<VbSingle>(std::atanh(1 / v));
    return static_cast<VbSingle>(NATURALLOG((v + 1) / (v - 1)) / 2);
}
