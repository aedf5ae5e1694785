#include "calclib.h"
#include "elementary.h"
#include "fixed_environment.h"

using calclib::Extended;

// 0.01745 is coarser than pi/180: DEGREESTORADIANS(180) is 3.1409998, not pi.
namespace {
constexpr Extended RADIANS_PER_DEGREE = 0.01745f;
constexpr Extended DEGREES_PER_RADIAN = 57.29578;
}  // namespace

VB_EXPORT VbSingle VB_CALL DEGREESTORADIANS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(RADIANS_PER_DEGREE * x); }, x);
}

VB_EXPORT VbSingle VB_CALL RADIANSTODEGREES(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(DEGREES_PER_RADIAN * x); }, x);
}
