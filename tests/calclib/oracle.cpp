/*
 * Computes with MPFR the answer expected of CALCLIB's functions and judges results against it. A
 * table pairs each export of one SINGLE argument with a domain test, a true function and a
 * formula. For a given argument reference() picks one of the last two, and mismatch() compares the
 * library's result with the number it returns. LOGN has a reference of its own because it takes
 * two arguments, and factorials come from a short list.
 */
#include "oracle.h"

#include <bit>
#include <cmath>
#include <sstream>

#include "calclib.h"

namespace calclib_test {
namespace {

// Position of a float in the ordered sequence of floats (both zeros at 0).
int64_t ordinal(float f) {
    // Negative floats fall as their bits rise, so the magnitude is negated: 0x80000001 becomes -1
    // and 0x00000001 becomes 1, with both zeros at 0 between them.
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

}  // namespace

std::string mismatch(float y, const Real& reference, bool exact) {
    if (reference.isNan()) return std::isnan(y) ? "" : "expected NaN";
    const float r = reference.toFloat();
    std::ostringstream out;
    out.precision(9);
    out << "expected " << r;
    if (std::isnan(y)) return out.str();
    // Compares by value, so +0 and -0 agree here. A reference that is itself a SINGLE, such as
    // COSH(0) = 1, leaves no rounding in doubt and gets no tolerance.
    if (exact || reference.isSingle()) return y == r ? "" : out.str();
    // Infinity is the ordinal right after the largest finite SINGLE, so the one-unit test below
    // would accept it without this line.
    if (std::isinf(y) && !std::isinf(r)) return out.str() + " (overflow)";
    return std::abs(ordinal(y) - ordinal(r)) <= 1 ? "" : out.str();
}

namespace {

bool everywhere(float) {
    return true;
}
bool nowhere(float) {
    return false;
}
// True for a NaN as well, so a NaN takes the truth branch and comes back as a NaN.
bool nonZero(float x) {
    return x != 0;
}

// A row must supply whichever function its domain test can select: the conversions pass nowhere
// and a null truth, so their formula serves each argument, while a null formula sends each
// argument to the truth. The width of a constant matters too: 1.8f is the SINGLE 1.79999995,
// whereas 2.2046223 without the suffix is a DOUBLE.
const Function kFunctions[] = {
    {"FAHRTOCELSIUS", FAHRTOCELSIUS, nowhere, nullptr,
     [](const Real& x) { return (x - 32) / Real(x.precision(), 1.8f); }, true},
    {"CELSIUSTOFAHR", CELSIUSTOFAHR, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 1.8f) * x + 32; }, true},
    {"KILOGRAMSTOPOUNDS", KILOGRAMSTOPOUNDS, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 2.2046223) * x; }, true},
    {"POUNDSTOKILOGRAMS", POUNDSTOKILOGRAMS, nowhere, nullptr,
     [](const Real& x) { return x / Real(x.precision(), 2.2046223); }, true},
    {"CENTTOINCH", CENTTOINCH, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 0.3937f) * x; }, true},
    {"INCHTOCENT", INCHTOCENT, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 2.54f) * x; }, true},
    {"MILESTOKILOMETERS", MILESTOKILOMETERS, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 1.609344) * x; }, true},
    {"KILOMETERSTOMILES", KILOMETERSTOMILES, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 0.6213712) * x; }, true},
    {"DEGREESTORADIANS", DEGREESTORADIANS, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 0.01745f) * x; }, true},
    {"RADIANSTODEGREES", RADIANSTODEGREES, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 57.29578) * x; }, true},
    {"GALLONSTOLITERS", GALLONSTOLITERS, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 3.7853f) * x; }, true},
    {"LITERSTOGALLONS", LITERSTOGALLONS, nowhere, nullptr,
     [](const Real& x) { return Real(x.precision(), 0.26418f) * x; }, true},

    {"SEC", SEC, everywhere, [](const Real& x) { return apply(mpfr_sec, x); }, nullptr, false},
    {"COSEC", COSEC, nonZero, [](const Real& x) { return apply(mpfr_csc, x); },
     [](const Real& x) { return 1 / apply(mpfr_sin, x); }, false},
    {"COTANGENT", COTANGENT, nonZero, [](const Real& x) { return apply(mpfr_cot, x); },
     [](const Real& x) { return 1 / apply(mpfr_tan, x); }, false},
    {"ARCSIN", ARCSIN, [](float x) { return std::fabs(x) <= 1; },
     [](const Real& x) { return apply(mpfr_asin, x); },
     [](const Real& x) { return ARCTAN(x / SQUAREROOT(1 - x * x)); }, false},
    {"ARCCOS", ARCCOS, [](float x) { return std::fabs(x) <= 1; },
     [](const Real& x) { return apply(mpfr_acos, x); },
     [](const Real& x) { return halfPi(x.precision()) - ARCTAN(x / SQUAREROOT(1 - x * x)); },
     false},
    {"ARCSEC", ARCSEC, [](float x) { return std::fabs(x) >= 1; },
     [](const Real& x) { return apply(mpfr_acos, 1 / x); },
     [](const Real& x) {
         // For x = 0.5 this is pi/2 - arctan(1 / -0.75) = 2.498; at zero SIGNUM gives 0 and the
         // result is pi/2.
         return halfPi(x.precision()) - ARCTAN(SIGNUM(x) / SQUAREROOT(x * x - 1));
     },
     false},
    {"ARCCOSEC", ARCCOSEC, [](float x) { return std::fabs(x) >= 1; },
     [](const Real& x) { return apply(mpfr_asin, 1 / x); },
     [](const Real& x) { return ARCTAN(SIGNUM(x) / SQUAREROOT(x * x - 1)); }, false},
    // pi/2 - arctan(x), taken as arctan(1/x) for positive x so that no cancellation blurs
    // the true value of large arguments.
    {"ARCCOTAN", ARCCOTAN, everywhere,
     [](const Real& x) { return x > 0 ? ARCTAN(1 / x) : halfPi(x.precision()) - ARCTAN(x); },
     nullptr, false},

    {"SINH", SINH, everywhere, [](const Real& x) { return apply(mpfr_sinh, x); }, nullptr, false},
    {"COSH", COSH, everywhere, [](const Real& x) { return apply(mpfr_cosh, x); }, nullptr, false},
    {"TANH", TANH, everywhere, [](const Real& x) { return apply(mpfr_tanh, x); }, nullptr, false},
    {"SECH", SECH, everywhere, [](const Real& x) { return apply(mpfr_sech, x); }, nullptr, false},
    {"COSECH", COSECH, nonZero, [](const Real& x) { return apply(mpfr_csch, x); },
     [](const Real& x) { return 2 / (EXPONENTIAL(x) - EXPONENTIAL(-x)); }, false},
    {"COTANH", COTANH, nonZero, [](const Real& x) { return apply(mpfr_coth, x); },
     [](const Real& x) {
         return (EXPONENTIAL(x) + EXPONENTIAL(-x)) / (EXPONENTIAL(x) - EXPONENTIAL(-x));
     },
     false},
    {"ARCSINH", ARCSINH, everywhere, [](const Real& x) { return apply(mpfr_asinh, x); }, nullptr,
     false},
    {"ARCCOSH", ARCCOSH, [](float x) { return x >= 1; },
     [](const Real& x) { return apply(mpfr_acosh, x); },
     [](const Real& x) { return NATURALLOG(x + SQUAREROOT(x * x - 1)); }, false},
    {"ARCTANH", ARCTANH, [](float x) { return std::fabs(x) < 1; },
     [](const Real& x) { return apply(mpfr_atanh, x); },
     [](const Real& x) { return NATURALLOG((1 + x) / (1 - x)) / 2; }, false},
    {"ARCSECH", ARCSECH, [](float x) { return x > 0 && x <= 1; },
     [](const Real& x) { return apply(mpfr_acosh, 1 / x); },
     [](const Real& x) { return NATURALLOG((1 + SQUAREROOT(1 - x * x)) / x); }, false},
    {"ARCCOSECH", ARCCOSECH, nonZero, [](const Real& x) { return apply(mpfr_asinh, 1 / x); },
     [](const Real& x) { return NATURALLOG((SIGNUM(x) * SQUAREROOT(x * x + 1) + 1) / x); }, false},
    {"ARCCOTANH", ARCCOTANH, [](float x) { return std::fabs(x) > 1; },
     [](const Real& x) { return apply(mpfr_atanh, 1 / x); },
     [](const Real& x) { return NATURALLOG((x + 1) / (x - 1)) / 2; }, false},
};

}  // namespace

std::span<const Function> unaryFunctions() {
    return kFunctions;
}

Real reference(const Function& f, float x) {
    const bool inside = f.formula == nullptr || f.inDomain(x);
    // The formula runs at 64 bits because its intermediate roundings are part of the expected
    // answer; the truth runs at 128 so that its own error stays far below the 24 bits of a SINGLE.
    return inside ? f.truth(Real(TRUE_BITS, x)) : f.formula(Real(EXTENDED_BITS, x));
}

Real lognReference(float a, float b) {
    // Base 1 is excluded because its logarithm is the divisor and equals 0; LOGN(5, 1) goes to the
    // quotient below and gives ln 5 / 0 = inf.
    if (std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0 && b != 1)
        return apply(mpfr_log, Real(TRUE_BITS, a)) / apply(mpfr_log, Real(TRUE_BITS, b));
    // The old formula, with the logarithm of +inf taken as +inf.
    const auto logarithm = [](const Real& v) {
        // NATURALLOG gives 0 for infinity, so without this LOGN(inf, 2) would be 0 rather than
        // inf. The v > 0 test leaves -inf to NATURALLOG, which returns 0.
        return mpfr_inf_p(v.get()) && v > 0 ? v : NATURALLOG(v);
    };
    return logarithm(Real(EXTENDED_BITS, a)) / logarithm(Real(EXTENDED_BITS, b));
}

int16_t expectedFactorial(int32_t n) {
    constexpr int16_t factorials[] = {1, 1, 2, 6, 24, 120, 720, 5040};
    // The list ends at 7 because 8! = 40320 exceeds 32767, the largest 16-bit value; the range
    // test also keeps the index inside the list.
    return n >= 0 && n <= 7 ? factorials[n] : -1;
}

}  // namespace calclib_test
