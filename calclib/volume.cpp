#include "calclib.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

namespace {
constexpr Extended LITRES_PER_GALLON = 3.7853f;
constexpr Extended GALLONS_PER_LITRE = 0.26418f;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product
// of the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

float extended::GALLONSTOLITERS(float x) {
    return static_cast<float>(LITRES_PER_GALLON * x);
}

Estimate fast::GALLONSTOLITERS(float x) {
    return {static_cast<double>(LITRES_PER_GALLON) * x, 0};
}

// GALLONSTOLITERS(x) = 3.7853f * x; fast path: the DOUBLE product, exact
VB_EXPORT VbSingle VB_CALL GALLONSTOLITERS(VbSingle x) {
    return fastOrExtended(fast::GALLONSTOLITERS, extended::GALLONSTOLITERS, x);
}

float extended::LITERSTOGALLONS(float x) {
    return static_cast<float>(GALLONS_PER_LITRE * x);
}

Estimate fast::LITERSTOGALLONS(float x) {
    return {static_cast<double>(GALLONS_PER_LITRE) * x, 0};
}

// LITERSTOGALLONS(x) = 0.26418f * x; fast path: the DOUBLE product, exact
VB_EXPORT VbSingle VB_CALL LITERSTOGALLONS(VbSingle x) {
    return fastOrExtended(fast::LITERSTOGALLONS, extended::LITERSTOGALLONS, x);
}
