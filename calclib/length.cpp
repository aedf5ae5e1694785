#include "calclib.h"
#include "elementary.h"
#include "round_or_fall_back.h"

using calclib::Extended;

// Each direction has a constant of its own, in the width it was stored in; they are not
// exact reciprocals, so a round trip does not give back its input.
namespace {
constexpr Extended INCHES_PER_CENTIMETRE = 0.3937f;
constexpr Extended CENTIMETRES_PER_INCH = 2.54f;
constexpr Extended KILOMETRES_PER_MILE = 1.609344;
constexpr Extended MILES_PER_KILOMETRE = 0.6213712;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product of
// the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

VB_EXPORT VbSingle VB_CALL CENTTOINCH(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(INCHES_PER_CENTIMETRE) * x, 0};
        },
        +[](float x) { return static_cast<float>(INCHES_PER_CENTIMETRE * x); }, x);
}

VB_EXPORT VbSingle VB_CALL INCHTOCENT(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(CENTIMETRES_PER_INCH) * x, 0};
        },
        +[](float x) { return static_cast<float>(CENTIMETRES_PER_INCH * x); }, x);
}

VB_EXPORT VbSingle VB_CALL MILESTOKILOMETERS(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(KILOMETRES_PER_MILE) * x, calclib::U};
        },
        +[](float x) { return static_cast<float>(KILOMETRES_PER_MILE * x); }, x);
}

VB_EXPORT VbSingle VB_CALL KILOMETERSTOMILES(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(MILES_PER_KILOMETRE) * x, calclib::U};
        },
        +[](float x) { return static_cast<float>(MILES_PER_KILOMETRE * x); }, x);
}
