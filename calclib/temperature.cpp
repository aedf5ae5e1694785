#include "calclib.h"
#include "elementary.h"
#include "fixed_environment.h"

using calclib::Extended;

namespace {
constexpr Extended OFFSET = 32;   // stored as an integer
constexpr Extended SCALE = 1.8f;  // stored as a SINGLE: 1.7999999523162842
}  // namespace

// Divides by the stored 1.8; multiplying by its reciprocal (or by 5/9) rounds differently.
VB_EXPORT VbSingle VB_CALL FAHRTOCELSIUS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>((x - OFFSET) / SCALE); }, x);
}

VB_EXPORT VbSingle VB_CALL CELSIUSTOFAHR(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(SCALE * x + OFFSET); }, x);
}
