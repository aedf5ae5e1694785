#include "calclib.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// 0.01745 is coarser than pi/180: DEGREESTORADIANS(180) is 3.1409998, not pi.
namespace {
constexpr Extended RADIANS_PER_DEGREE = 0.01745f;
constexpr Extended DEGREES_PER_RADIAN = 57.29578;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product
// of the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

float extended::DEGREESTORADIANS(float x) {
    return static_cast<float>(RADIANS_PER_DEGREE * x);
}

Estimate fast::DEGREESTORADIANS(float x) {
    return {static_cast<double>(RADIANS_PER_DEGREE) * x, 0};
}

// DEGREESTORADIANS(x) = 0.01745f * x; fast path: the DOUBLE product, exact
VB_EXPORT VbSingle VB_CALL DEGREESTORADIANS(VbSingle x) {
    return fastOrExtended(fast::DEGREESTORADIANS, extended::DEGREESTORADIANS, x);
}

float extended::RADIANSTODEGREES(float x) {
    return static_cast<float>(DEGREES_PER_RADIAN * x);
}

Estimate fast::RADIANSTODEGREES(float x) {
    return {static_cast<double>(DEGREES_PER_RADIAN) * x, U};
}

// RADIANSTODEGREES(x) = 57.29578 * x, the DOUBLE constant; fast path: the DOUBLE product
VB_EXPORT VbSingle VB_CALL RADIANSTODEGREES(VbSingle x) {
    return fastOrExtended(fast::RADIANSTODEGREES, extended::RADIANSTODEGREES, x);
}
