#include "calclib.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

namespace {
// Stored as a DOUBLE; the same constant serves both directions.
constexpr Extended POUNDS_PER_KILOGRAM = 2.2046223;
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product
// of the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

float extended::KILOGRAMSTOPOUNDS(float x) {
    return static_cast<float>(POUNDS_PER_KILOGRAM * x);
}

Estimate fast::KILOGRAMSTOPOUNDS(float x) {
    return {static_cast<double>(POUNDS_PER_KILOGRAM) * x, U};
}

// KILOGRAMSTOPOUNDS(x) = 2.2046223 * x, the DOUBLE constant; fast path: the DOUBLE product
VB_EXPORT VbSingle VB_CALL KILOGRAMSTOPOUNDS(VbSingle x) {
    return fastOrExtended(fast::KILOGRAMSTOPOUNDS, extended::KILOGRAMSTOPOUNDS, x);
}

float extended::POUNDSTOKILOGRAMS(float x) {
    return static_cast<float>(x / POUNDS_PER_KILOGRAM);
}

Estimate fast::POUNDSTOKILOGRAMS(float x) {
    return {x / static_cast<double>(POUNDS_PER_KILOGRAM), U};
}

// POUNDSTOKILOGRAMS(x) = x / 2.2046223, the DOUBLE constant; fast path: the DOUBLE quotient
VB_EXPORT VbSingle VB_CALL POUNDSTOKILOGRAMS(VbSingle x) {
    return fastOrExtended(fast::POUNDSTOKILOGRAMS, extended::POUNDSTOKILOGRAMS, x);
}
