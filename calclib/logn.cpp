#include "calclib.h"
#include "elementary.h"

using namespace calclib;

namespace {
// The logarithm of +inf is +inf, so an infinite number or base gives the limit
// (LOGN(inf, 2) = inf, LOGN(2, inf) = 0); everything else that has no finite logarithm
// counts as 0, as NATURALLOG has it.
Extended logarithm(Extended v) {
    return v == INFINITY ? v : NATURALLOG(v);
}
}  // namespace

// The logarithm of a to the base b. A base whose logarithm is 0 (1, 0, a negative number)
// divides by zero: +-inf, or NaN when the logarithm of a is 0 as well.
VB_EXPORT VbSingle VB_CALL LOGN(VbSingle a, VbSingle b) {
    return static_cast<VbSingle>(logarithm(a) / logarithm(b));
}
