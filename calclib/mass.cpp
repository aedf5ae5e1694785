#include "calclib.h"
#include "elementary.h"
#include "fixed_environment.h"

namespace {
// Stored as a DOUBLE; the same constant serves both directions.
constexpr calclib::Extended POUNDS_PER_KILOGRAM = 2.2046223;
}  // namespace

VB_EXPORT VbSingle VB_CALL KILOGRAMSTOPOUNDS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(POUNDS_PER_KILOGRAM * x); }, x);
}

VB_EXPORT VbSingle VB_CALL POUNDSTOKILOGRAMS(VbSingle x) {
    return calclib::inFixedEnvironment(
        [](VbSingle x) { return static_cast<VbSingle>(x / POUNDS_PER_KILOGRAM); }, x);
}
