#include "calclib.h"
#include "elementary.h"
#include "round_or_fall_back.h"

namespace {
// Stored as a DOUBLE; the same constant serves both directions.
constexpr calclib::Extended POUNDS_PER_KILOGRAM = 2.2046223;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product of
// the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

VB_EXPORT VbSingle VB_CALL KILOGRAMSTOPOUNDS(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{static_cast<double>(POUNDS_PER_KILOGRAM) * x, calclib::U};
        },
        +[](float x) { return static_cast<float>(POUNDS_PER_KILOGRAM * x); }, x);
}

VB_EXPORT VbSingle VB_CALL POUNDSTOKILOGRAMS(VbSingle x) {
    return calclib::fastOrExtended(
        +[](float x) {
            return calclib::Estimate{x / static_cast<double>(POUNDS_PER_KILOGRAM), calclib::U};
        },
        +[](float x) { return static_cast<float>(x / POUNDS_PER_KILOGRAM); }, x);
}
