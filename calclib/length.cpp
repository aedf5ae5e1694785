#include "calclib.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

// Each direction has a constant of its own, in the width it is stored in; they are not
// exact reciprocals, so a round trip does not give back its input.
namespace {
constexpr Extended INCHES_PER_CENTIMETRE = 0.3937f;
constexpr Extended CENTIMETRES_PER_INCH = 2.54f;
constexpr Extended KILOMETRES_PER_MILE = 1.609344;
constexpr Extended MILES_PER_KILOMETRE = 0.6213712;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product
// of the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

float extended::CENTTOINCH(float x) {
    return static_cast<float>(INCHES_PER_CENTIMETRE * x);
}

Estimate fast::CENTTOINCH(float x) {
    return {static_cast<double>(INCHES_PER_CENTIMETRE) * x, 0};
}

// CENTTOINCH(x) = 0.3937f * x; fast path: the DOUBLE product, exact
VB_EXPORT VbSingle VB_CALL CENTTOINCH(VbSingle x) {
    return fastOrExtended(fast::CENTTOINCH, extended::CENTTOINCH, x);
}

float extended::INCHTOCENT(float x) {
    return static_cast<float>(CENTIMETRES_PER_INCH * x);
}

Estimate fast::INCHTOCENT(float x) {
    return {static_cast<double>(CENTIMETRES_PER_INCH) * x, 0};
}

// INCHTOCENT(x) = 2.54f * x; fast path: the DOUBLE product, exact
VB_EXPORT VbSingle VB_CALL INCHTOCENT(VbSingle x) {
    return fastOrExtended(fast::INCHTOCENT, extended::INCHTOCENT, x);
}

float extended::MILESTOKILOMETERS(float x) {
    return static_cast<float>(KILOMETRES_PER_MILE * x);
}

Estimate fast::MILESTOKILOMETERS(float x) {
    return {static_cast<double>(KILOMETRES_PER_MILE) * x, U};
}

// MILESTOKILOMETERS(x) = 1.609344 * x, the DOUBLE constant; fast path: the DOUBLE product
VB_EXPORT VbSingle VB_CALL MILESTOKILOMETERS(VbSingle x) {
    return fastOrExtended(fast::MILESTOKILOMETERS, extended::MILESTOKILOMETERS, x);
}

float extended::KILOMETERSTOMILES(float x) {
    return static_cast<float>(MILES_PER_KILOMETRE * x);
}

Estimate fast::KILOMETERSTOMILES(float x) {
    return {static_cast<double>(MILES_PER_KILOMETRE) * x, U};
}

// KILOMETERSTOMILES(x) = 0.6213712 * x, the DOUBLE constant; fast path: the DOUBLE product
VB_EXPORT VbSingle VB_CALL KILOMETERSTOMILES(VbSingle x) {
    return fastOrExtended(fast::KILOMETERSTOMILES, extended::KILOMETERSTOMILES, x);
}
