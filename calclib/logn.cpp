#include "calclib.h"
#include "double_log.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

namespace {
// The logarithm of +inf is +inf, so an infinite number or base gives the limit
// (LOGN(inf, 2) = inf, LOGN(2, inf) = 0); everything else that has no finite logarithm
// counts as 0, as NATURALLOG has it.
Extended logarithm(Extended v) {
    return v == INFINITY ? v : NATURALLOG(v);
}
}  // namespace

float extended::LOGN(float a, float b) {
    return static_cast<float>(logarithm(a) / logarithm(b));
}

// For finite arguments: the quotient of the two DOUBLE logarithms, 0 for a non-positive
// one. A base whose logarithm is 0 gives an infinity of the sign of the number's logarithm
// (a value that rounds to it), or a NaN when that is 0 too, which never counts.
Estimate fast::LOGN(float a, float b) {
    const double la = a > 0 ? logKernel(a) : 0, lb = b > 0 ? logKernel(b) : 0;
    if (lb == 0) return {la == 0 ? NAN : std::copysign(kBeyondSingle, la), 0};
    return {la / lb, 2 * kLogError + kU};
}

// LOGN(a, b) = ln a / ln b, ln counting 0 for a non-positive or -inf argument, inf for +inf
VB_EXPORT VbSingle VB_CALL LOGN(VbSingle a, VbSingle b) {
    return fastOrExtended(fast::LOGN, extended::LOGN, a, b);
}
