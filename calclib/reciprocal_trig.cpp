#include "calclib.h"
#include "elementary.h"

using namespace calclib;

// The cosine of a finite SINGLE is never 0, so SEC is finite for every finite argument;
// COSEC and COTANGENT divide by zero at x = 0 and give an infinity of the sign of x.

VB_EXPORT VbSingle VB_CALL SEC(VbSingle x) {
    return static_cast<VbSingle>(1 / COSINE(x));
}

VB_EXPORT VbSingle VB_CALL COSEC(VbSingle x) {
    return static_cast<VbSingle>(1 / SINE(x));
}

VB_EXPORT VbSingle VB_CALL COTANGENT(VbSingle x) {
    return static_cast<VbSingle>(1 / TANGENT(x));
}
