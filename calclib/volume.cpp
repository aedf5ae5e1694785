#include "calclib.h"
#include "elementary.h"
#include "fixed_environment.h"

using calclib::Extended;

namespace {
constexpr Extended LITRES_PER_GALLON = 3.7853f;
constexpr Extended GALLONS_PER_LITRE = 0.26418f;
}  // namespace

VB_EXPORT VbSingle VB_CALL GALLONSTOLITERS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(LITRES_PER_GALLON * x); }, x);
}

VB_EXPORT VbSingle VB_CALL LITERSTOGALLONS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(GALLONS_PER_LITRE * x); }, x);
}
