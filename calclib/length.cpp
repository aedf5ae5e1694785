#include "calclib.h"
#include "elementary.h"
#include "fixed_environment.h"

using calclib::Extended;

// Each direction has a constant of its own, in the width it was stored in; they are not
// exact reciprocals, so a round trip does not give back its input.
namespace {
constexpr Extended INCHES_PER_CENTIMETRE = 0.3937f;
constexpr Extended CENTIMETRES_PER_INCH = 2.54f;
constexpr Extended KILOMETRES_PER_MILE = 1.609344;
constexpr Extended MILES_PER_KILOMETRE = 0.6213712;
}  // namespace

VB_EXPORT VbSingle VB_CALL CENTTOINCH(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(INCHES_PER_CENTIMETRE * x); }, x);
}

VB_EXPORT VbSingle VB_CALL INCHTOCENT(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(CENTIMETRES_PER_INCH * x); }, x);
}

VB_EXPORT VbSingle VB_CALL MILESTOKILOMETERS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(KILOMETRES_PER_MILE * x); }, x);
}

VB_EXPORT VbSingle VB_CALL KILOMETERSTOMILES(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(MILES_PER_KILOMETRE * x); }, x);
}
