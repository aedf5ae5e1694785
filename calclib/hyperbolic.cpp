#include "calclib.h"
#include "elementary.h"

using namespace calclib;

// The C library's hyperbolic functions keep small arguments and never divide infinity by
// infinity, where the sums of exponentials lose both.

namespace {
// The old quotients of these stand at x = +-0, where COSECH and COTANH have no value: their
// divisor is then +0, so both give +inf for either zero.
Extended sumOfExponentials(Extended v) {
    return EXPONENTIAL(v) + EXPONENTIAL(-v);
}
Extended differenceOfExponentials(Extended v) {
    return EXPONENTIAL(v) - EXPONENTIAL(-v);
}
}  // namespace

VB_EXPORT VbSingle VB_CALL SINH(VbSingle x) {
    return static_cast<VbSingle>(std::sinh(Extended{x}));
}

VB_EXPORT VbSingle VB_CALL COSH(VbSingle x) {
    return static_cast<VbSingle>(std::cosh(Extended{x}));
}

VB_EXPORT VbSingle VB_CALL TANH(VbSingle x) {
    return static_cast<VbSingle>(std::tanh(Extended{x}));
}

VB_EXPORT VbSingle VB_CALL SECH(VbSingle x) {
    return static_cast<VbSingle>(1 / std::cosh(Extended{x}));
}

VB_EXPORT VbSingle VB_CALL COSECH(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(v == 0 ? 2 / differenceOfExponentials(v) : 1 / std::sinh(v));
}

VB_EXPORT VbSingle VB_CALL COTANH(VbSingle x) {
    const Extended v = x;
    return static_cast<VbSingle>(v == 0 ? sumOfExponentials(v) / differenceOfExponentials(v)
                                        : 1 / std::tanh(v));
}
