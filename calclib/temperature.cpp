#include "calclib.h"
#include "elementary.h"
#include "paths.h"

using namespace calclib;

namespace {
constexpr Extended OFFSET = 32;   // stored as an integer
constexpr Extended SCALE = 1.8f;  // stored as a SINGLE: 1.7999999523162842
}  // namespace

// Each conversion is one or two operations in DOUBLE, kept where it rounds safely: the product
// of the SINGLE argument and a SINGLE constant is exact, every other step rounds once.

// Divides by the stored 1.8; multiplying by its reciprocal (or by 5/9) rounds differently.
float extended::FAHRTOCELSIUS(float x) {
    return static_cast<float>((x - OFFSET) / SCALE);
}

Estimate fast::FAHRTOCELSIUS(float x) {
    return {(double{x} - static_cast<double>(OFFSET)) / static_cast<double>(SCALE), 2 * U};
}

// FAHRTOCELSIUS(x) = (x - 32) / 1.8f; fast path: the same two steps in DOUBLE
VB_EXPORT VbSingle VB_CALL FAHRTOCELSIUS(VbSingle x) {
    return fastOrExtended(fast::FAHRTOCELSIUS, extended::FAHRTOCELSIUS, x);
}

float extended::CELSIUSTOFAHR(float x) {
    return static_cast<float>(SCALE * x + OFFSET);
}

Estimate fast::CELSIUSTOFAHR(float x) {
    return {static_cast<double>(SCALE) * x + static_cast<double>(OFFSET), U};
}

// CELSIUSTOFAHR(x) = 1.8f * x + 32; fast path: the exact DOUBLE product plus 32
VB_EXPORT VbSingle VB_CALL CELSIUSTOFAHR(VbSingle x) {
    return fastOrExtended(fast::CELSIUSTOFAHR, extended::CELSIUSTOFAHR, x);
}
