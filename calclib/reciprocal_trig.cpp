#include "calclib.h"
#include "double_sincos.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// The cosine of a finite SINGLE is never 0, so SEC is finite for every finite argument;
// COSEC and COTANGENT divide by zero at x = 0 and give an infinity of the sign of x.

float extended::SEC(float x) {
    return static_cast<float>(1 / COSINE(x));
}
float extended::COSEC(float x) {
    return static_cast<float>(1 / SINE(x));
}
float extended::COTANGENT(float x) {
    return static_cast<float>(1 / TANGENT(x));
}

// The fast paths reduce as SINE, COSINE and TANGENT do, with the same exact reduction, and
// take the sine or cosine of the rest in DOUBLE.
namespace {
struct Reduced {
    unsigned quadrant;
    double rest;
};
Reduced reduce(float x) {
    if (!reduced(x)) return {0, x};
    const QuarterTurns t = quarterTurns(x);
    return {t.quadrant, static_cast<double>(t.rest)};
}
}  // namespace

Estimate fast::SEC(float x) {
    const Reduced t = reduce(x);
    const double c = t.quadrant & 1 ? sinKernel(t.rest) : cosKernel(t.rest);
    return {((t.quadrant + 1) & 2 ? -1 : 1) / c, kSinCosError + U};
}

Estimate fast::COSEC(float x) {
    const Reduced t = reduce(x);
    const double s = t.quadrant & 1 ? cosKernel(t.rest) : sinKernel(t.rest);
    return {(t.quadrant & 2 ? -1 : 1) / s, kSinCosError + U};
}

// 1/tan of the rest, or -tan of it in the odd quadrants.
Estimate fast::COTANGENT(float x) {
    const Reduced t = reduce(x);
    const double s = sinKernel(t.rest), c = cosKernel(t.rest);
    return {t.quadrant & 1 ? -s / c : c / s, 2 * kSinCosError + U};
}

// 1 / cos x
VB_EXPORT VbSingle VB_CALL SEC(VbSingle x) {
    return fastOrExtended(fast::SEC, extended::SEC, x);
}

// 1 / sin x
VB_EXPORT VbSingle VB_CALL COSEC(VbSingle x) {
    return fastOrExtended(fast::COSEC, extended::COSEC, x);
}

// 1 / tan x
VB_EXPORT VbSingle VB_CALL COTANGENT(VbSingle x) {
    return fastOrExtended(fast::COTANGENT, extended::COTANGENT, x);
}
