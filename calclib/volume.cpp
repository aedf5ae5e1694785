#include "calclib.h"
#include "elementary.h"
#include "round_or_fall_back.h"

using calclib::Extended;

namespace {
constexpr Extended LITRES_PER_GALLON = 3.7853f;
constexpr Extended GALLONS_PER_LITRE = 0.26418f;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product of
// the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

VB_EXPORT VbSingle VB_CALL GALLONSTOLITERS(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(LITRES_PER_GALLON) * x, 0};
        },
        +[](float x) { return static_cast<float>(LITRES_PER_GALLON * x); }, x);
}

VB_EXPORT VbSingle VB_CALL LITERSTOGALLONS(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(GALLONS_PER_LITRE) * x, 0};
        },
        +[](float x) { return static_cast<float>(GALLONS_PER_LITRE * x); }, x);
}
