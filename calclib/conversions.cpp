#include <type_traits>

#include "calclib.h"
#include "extended.h"
#include "paths.h"

using namespace calclib;

namespace {

// The operations a conversion applies to its SINGLE argument x with its constant c, each in
// the extended format and as a fast path: the same steps in DOUBLE, kept where they round
// safely. The product of the SINGLE argument and a SINGLE constant is exact in DOUBLE; every
// other step rounds once.
template <typename Width>
constexpr double kProductError = std::is_same_v<Width, float> ? 0 : kU;

struct Times {
    static Extended extended(Extended c, Extended x) { return c * x; }
    template <typename Width>
    static Estimate fast(Width c, float x) {
        return {double{c} * x, kProductError<Width>};
    }
};

struct DividedBy {
    static Extended extended(Extended c, Extended x) { return x / c; }
    template <typename Width>
    static Estimate fast(Width c, float x) {
        return {x / double{c}, kU};
    }
};

// The temperature scales are 32 apart, an integer.
constexpr Extended kOffset = 32;

// Divides by the stored constant; multiplying by its reciprocal rounds differently.
struct LessOffsetDividedBy {
    static Extended extended(Extended c, Extended x) { return (x - kOffset) / c; }
    template <typename Width>
    static Estimate fast(Width c, float x) {
        return {(double{x} - static_cast<double>(kOffset)) / double{c}, 2 * kU};
    }
};

// The sum may cancel: its bound holds only for an exact product.
struct TimesPlusOffset {
    static Extended extended(Extended c, Extended x) { return c * x + kOffset; }
    template <typename Width>
    static Estimate fast(Width c, float x) {
        static_assert(kProductError<Width> == 0, "the product must be exact");
        return {double{c} * x + static_cast<double>(kOffset), kU};
    }
};

}  // namespace

// The twelve conversions: the export, its constant, the width the constant is stored in
// (1.8 as a SINGLE is 1.7999999523162842), and the operation. No two constants are exact
// reciprocals, so a round trip does not give back its input; 0.01745 is coarser than pi/180,
// so DEGREESTORADIANS(180) is 3.1409998, not pi.
#define VB_CALCLIB_CONVERSIONS(X)                      \
    X(FAHRTOCELSIUS, 1.8, float, LessOffsetDividedBy)  \
    X(CELSIUSTOFAHR, 1.8, float, TimesPlusOffset)      \
    X(KILOGRAMSTOPOUNDS, 2.2046223, double, Times)     \
    X(POUNDSTOKILOGRAMS, 2.2046223, double, DividedBy) \
    X(CENTTOINCH, 0.3937, float, Times)                \
    X(INCHTOCENT, 2.54, float, Times)                  \
    X(MILESTOKILOMETERS, 1.609344, double, Times)      \
    X(KILOMETERSTOMILES, 0.6213712, double, Times)     \
    X(DEGREESTORADIANS, 0.01745, float, Times)         \
    X(RADIANSTODEGREES, 57.29578, double, Times)       \
    X(GALLONSTOLITERS, 3.7853, float, Times)           \
    X(LITERSTOGALLONS, 0.26418, float, Times)

#define VB_CALCLIB_CONVERSION(name, constant, width, operation)                          \
    float extended::name(float x) {                                                      \
        return static_cast<float>(operation::extended(static_cast<width>(constant), x)); \
    }                                                                                    \
    Estimate fast::name(float x) {                                                       \
        return operation::fast(static_cast<width>(constant), x);                         \
    }                                                                                    \
    VB_EXPORT VbSingle VB_CALL name(VbSingle x) {                                        \
        return fastOrExtended(fast::name, extended::name, x);                            \
    }
VB_CALCLIB_CONVERSIONS(VB_CALCLIB_CONVERSION)
