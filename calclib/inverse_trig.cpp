#include "calclib.h"
#include "elementary.h"

using namespace calclib;

// Each formula holds on every SINGLE: inside the domain it is accurate (x*x is exact in the
// extended format, and a float never comes close enough to +-1 for the subtraction from
// HALFPI to lose the result), outside it SQUAREROOT passes the negative radicand through
// and the value stays finite, as it always did. At |x| = 1 the quotient is +-inf and
// ARCTAN gives exactly +-HALFPI.

VB_EXPORT VbSingle VB_CALL ARCSIN(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(ARCTAN(v / SQUAREROOT(1 - v * v)));
}

VB_EXPORT VbSingle VB_CALL ARCCOS(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(HALFPI - ARCTAN(v / SQUAREROOT(1 - v * v)));
}

VB_EXPORT VbSingle VB_CALL ARCSEC(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(HALFPI - ARCTAN(SIGNUM(v) / SQUAREROOT(v * v - 1)));
}

VB_EXPORT VbSingle VB_CALL ARCCOSEC(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(ARCTAN(SIGNUM(v) / SQUAREROOT(v * v - 1)));
}

// pi/2 - arctan(x), in 0 to pi. For positive x that is arctan(1/x), which keeps the small
// results of large arguments that the subtraction would cancel away.
VB_EXPORT VbSingle VB_CALL ARCCOTAN(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(v > 0 ? ARCTAN(1 / v) : HALFPI - ARCTAN(v));
}
