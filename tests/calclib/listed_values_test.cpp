// Results of every export worked out by hand: round values, the ends of the ranges, the edges
// of the domains and beyond, and the sign of every zero. Each compares bit for bit.
#include <gtest/gtest.h>

#include <limits>

#include "calclib.h"
#include "float_bits.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Any NaN will do as the expected value, since bitsMismatch does not compare NaN payloads.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// One row for an export of a single argument. LOGN takes two, so the Logarithm test has its own
// row type.
struct Case {
    const char* function;
    // The calling convention is part of the pointer type, so it has to match the one the exports
    // are declared with.
    float(VB_CALL* fn)(float);
    float x;
    // Nine significant digits are enough to name one SINGLE, so a decimal here stands for an exact
    // bit pattern. Two spellings may mean the same one: 0.52359879f and 0.523598776f are both pi/6
    // rounded.
    float expected;
};

// Takes the printed name and the function pointer from the same token, so a failure names the
// function that was called. Integer arguments become floats at compile time, and braces reject a
// constant that a float cannot hold exactly. An integer has no negative zero: -0 would arrive as
// +0, which is why those rows spell -0.0f.
#define VB_LISTED_CASE(fn, x, expected) \
    Case {                              \
#fn, fn, x, expected            \
    }

// Uses EXPECT rather than ASSERT, so one wrong row does not hide those after it.
void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // Empty on a match, otherwise the result and the expected value with their bits, which
        // completes the "NAME(x) = " message below.
        const std::string wrong = calclib_test::bitsMismatch(c.fn(c.x), c.expected);
        EXPECT_TRUE(wrong.empty())
            << c.function << "(" << calclib_test::withBits(c.x) << ") = " << wrong;
    }
}

// The expected values follow from the short decimals the library multiplies by, not from exact
// unit ratios. 180 degrees gives 0.01745 * 180 = 3.141 instead of pi, and 3.7853 litres give
// 0.26418 * 3.7853 = 1.00000055 gallons, which rounds to 1.00000060. Replacing a constant with a
// more accurate one would break these rows.
TEST(ListedValues, Conversions) {
    // The overflow rows lie a little beyond the largest SINGLE, about 3.4028e38: 1.6e38 *
    // 2.2046223 is about 3.527e38, and 6e36 * 57.29578 about 3.438e38.
    expectCases({
        VB_LISTED_CASE(FAHRTOCELSIUS, 212, 100),
        VB_LISTED_CASE(FAHRTOCELSIUS, -40, -40),
        VB_LISTED_CASE(FAHRTOCELSIUS, 98.6f, 37),
        VB_LISTED_CASE(FAHRTOCELSIUS, 100, 37.7777786f),
        VB_LISTED_CASE(FAHRTOCELSIUS, 0, -17.7777786f),
        VB_LISTED_CASE(CELSIUSTOFAHR, 100, 212),
        VB_LISTED_CASE(CELSIUSTOFAHR, -40, -40),
        VB_LISTED_CASE(CELSIUSTOFAHR, 0, 32),
        VB_LISTED_CASE(CELSIUSTOFAHR, 37, 98.5999985f),
        VB_LISTED_CASE(KILOGRAMSTOPOUNDS, 1, 2.20462227f),
        VB_LISTED_CASE(POUNDSTOKILOGRAMS, 1, 0.453592449f),
        VB_LISTED_CASE(POUNDSTOKILOGRAMS, 2.2046223f, 1),
        VB_LISTED_CASE(CENTTOINCH, 2.54f, 0.999997973f),
        VB_LISTED_CASE(INCHTOCENT, 1, 2.53999996f),
        VB_LISTED_CASE(DEGREESTORADIANS, 180, 3.14099979f),
        VB_LISTED_CASE(DEGREESTORADIANS, 1, 0.0174499992f),
        VB_LISTED_CASE(RADIANSTODEGREES, 3.14159265f, 180),
        VB_LISTED_CASE(GALLONSTOLITERS, 1, 3.78530002f),
        VB_LISTED_CASE(LITERSTOGALLONS, 3.7853f, 1.00000060f),
        // Every scaling conversion maps each zero to itself; 32 F is +0 C.
        VB_LISTED_CASE(KILOGRAMSTOPOUNDS, 0, 0),
        VB_LISTED_CASE(KILOGRAMSTOPOUNDS, -0.0f, -0.0f),
        VB_LISTED_CASE(POUNDSTOKILOGRAMS, -0.0f, -0.0f),
        VB_LISTED_CASE(CENTTOINCH, 0, 0),
        VB_LISTED_CASE(CENTTOINCH, -0.0f, -0.0f),
        VB_LISTED_CASE(INCHTOCENT, 0, 0),
        VB_LISTED_CASE(INCHTOCENT, -0.0f, -0.0f),
        VB_LISTED_CASE(MILESTOKILOMETERS, 0, 0),
        VB_LISTED_CASE(MILESTOKILOMETERS, -0.0f, -0.0f),
        VB_LISTED_CASE(KILOMETERSTOMILES, 0, 0),
        VB_LISTED_CASE(KILOMETERSTOMILES, -0.0f, -0.0f),
        VB_LISTED_CASE(DEGREESTORADIANS, 0, 0),
        VB_LISTED_CASE(DEGREESTORADIANS, -0.0f, -0.0f),
        VB_LISTED_CASE(RADIANSTODEGREES, 0, 0),
        VB_LISTED_CASE(RADIANSTODEGREES, -0.0f, -0.0f),
        VB_LISTED_CASE(GALLONSTOLITERS, 0, 0),
        VB_LISTED_CASE(GALLONSTOLITERS, -0.0f, -0.0f),
        VB_LISTED_CASE(LITERSTOGALLONS, 0, 0),
        VB_LISTED_CASE(LITERSTOGALLONS, -0.0f, -0.0f),
        VB_LISTED_CASE(FAHRTOCELSIUS, 32, 0),
        VB_LISTED_CASE(CELSIUSTOFAHR, -0.0f, 32),
        // Where a decimal constant times x lies exactly halfway between two SINGLEs, the stored
        // DOUBLE decides: each of these lies above its decimal, so each result rounds up.
        // 2.2046223 * 5^7 / 2^16 = 22046223 / 2^23, between 11023111 and 11023112 / 2^22.
        VB_LISTED_CASE(KILOGRAMSTOPOUNDS, 78125.0f / 65536, 11023112.0f / 4194304),
        // 0.6213712 * 5^7 * 2^-147 = 388357 * 2^-150, between 194178 and 194179 * 2^-149.
        VB_LISTED_CASE(KILOMETERSTOMILES, 78125 * 0x1p-147f, 194179 * 0x1p-149f),
        // 57.29578 * 5^5 * 2^-146 = 2864789 * 2^-150, between 1432394 and 1432395 * 2^-149.
        VB_LISTED_CASE(RADIANSTODEGREES, 3125 * 0x1p-146f, 1432395 * 0x1p-149f),
        // Beyond the SINGLE range the final rounding overflows; IEEE values pass through.
        VB_LISTED_CASE(KILOGRAMSTOPOUNDS, 1.6e38f, kInf),
        VB_LISTED_CASE(RADIANSTODEGREES, -6e36f, -kInf),
        VB_LISTED_CASE(FAHRTOCELSIUS, -kInf, -kInf),
        VB_LISTED_CASE(MILESTOKILOMETERS, kNan, kNan),
    });
}

// The SINGLE nearest pi/2 lies about 4.37e-8 above it, so its cosine is a small negative number
// and SEC gives -22877332 rather than an infinity. COSEC and COTANGENT divide 1 by a zero that
// keeps the sign of x, hence infinities of both signs.
TEST(ListedValues, Trigonometric) {
    // Outside the domain the square root step hands a negative radicand back unchanged. ARCSIN(2)
    // is the arctangent of 2 / (1 - 4) = -2/3, or -0.588002622, and ARCCOS(2) is pi/2 minus that,
    // 2.15879893. ARCSEC(0.5) has the radicand 0.25 - 1 = -0.75, so it is pi/2 + arctan(1 / 0.75)
    // = 2.49809146.
    expectCases({
        VB_LISTED_CASE(SEC, 0, 1),
        VB_LISTED_CASE(SEC, 1.57079637f, -22877332),
        VB_LISTED_CASE(SEC, kInf, kNan),
        VB_LISTED_CASE(COSEC, 0.0f, kInf),
        VB_LISTED_CASE(COSEC, -0.0f, -kInf),
        VB_LISTED_CASE(COTANGENT, 0.0f, kInf),
        VB_LISTED_CASE(COTANGENT, -0.0f, -kInf),
        // Large arguments are reduced exactly, whatever the C library's own reduction does:
        // the correctly rounded values, on every system.
        VB_LISTED_CASE(SEC, 1e30f, -1.63504279f),
        VB_LISTED_CASE(SEC, -2.18302261e17f, -9.56507397f),
        VB_LISTED_CASE(COSEC, 4.17141517e20f, -12.5101299f),
        VB_LISTED_CASE(COSEC, -3.28224055e34f, 1.06396568f),
        VB_LISTED_CASE(COTANGENT, 1e30f, 0.773044825f),
        VB_LISTED_CASE(COTANGENT, 2.18302261e17f, -0.10512311f),
        VB_LISTED_CASE(ARCSIN, 0.5f, 0.52359879f),
        VB_LISTED_CASE(ARCSIN, 1, 1.57079637f),
        VB_LISTED_CASE(ARCSIN, -1, -1.57079637f),
        VB_LISTED_CASE(ARCSIN, 2, -0.588002622f),
        VB_LISTED_CASE(ARCSIN, -2, 0.588002622f),
        VB_LISTED_CASE(ARCSIN, 0, 0),
        VB_LISTED_CASE(ARCSIN, -0.0f, -0.0f),
        VB_LISTED_CASE(ARCCOS, 0.5f, 1.04719758f),
        VB_LISTED_CASE(ARCCOS, 1, 0),
        VB_LISTED_CASE(ARCCOS, -1, 3.14159274f),
        VB_LISTED_CASE(ARCCOS, 0, 1.57079637f),
        VB_LISTED_CASE(ARCSEC, 2, 1.04719758f),
        VB_LISTED_CASE(ARCSEC, -2, 2.09439516f),
        VB_LISTED_CASE(ARCSEC, 1, 0),
        VB_LISTED_CASE(ARCSEC, -1, 3.14159274f),
        VB_LISTED_CASE(ARCSEC, kInf, 1.57079637f),
        VB_LISTED_CASE(ARCCOSEC, 2, 0.523598776f),
        VB_LISTED_CASE(ARCCOSEC, -1, -1.57079637f),
        VB_LISTED_CASE(ARCCOSEC, 1, 1.57079637f),
        VB_LISTED_CASE(ARCCOSEC, kInf, 0),
        VB_LISTED_CASE(ARCCOSEC, -kInf, -0.0f),
        VB_LISTED_CASE(ARCCOTAN, 1, 0.785398185f),
        VB_LISTED_CASE(ARCCOTAN, -1, 2.35619450f),
        VB_LISTED_CASE(ARCCOTAN, 0, 1.57079637f),
        VB_LISTED_CASE(ARCCOTAN, kInf, 0),
        VB_LISTED_CASE(ARCCOTAN, -kInf, 3.14159274f),
        VB_LISTED_CASE(ARCCOTAN, 2, 0.463647604f),
        // Outside their domains the formulas pass the negative radicand through; at either
        // zero ARCCOSEC is the arctangent of 0 / -1.
        VB_LISTED_CASE(ARCCOS, 2, 2.15879893f),
        VB_LISTED_CASE(ARCCOS, -2, 0.982793748f),
        VB_LISTED_CASE(ARCSEC, 0, 1.57079637f),
        VB_LISTED_CASE(ARCSEC, 0.5f, 2.49809146f),
        VB_LISTED_CASE(ARCSEC, -0.5f, 0.643501103f),
        VB_LISTED_CASE(ARCCOSEC, 0, -0.0f),
        VB_LISTED_CASE(ARCCOSEC, -0.0f, -0.0f),
    });
}

// COSECH and COTANH give +infinity at both zeros, unlike COSEC and COTANGENT: their divisor there
// is the difference of two equal exponentials, 1 - 1 = +0, and the sign of x is lost. SINH and
// TANH do keep the sign of a zero.
TEST(ListedValues, Hyperbolic) {
    // Several rows rule out plain exponential formulas. At 1e-20 both exponentials round to 1, so
    // their difference would be 0, yet SINH must return 1e-20 and COSECH 1e20. At 20000 the
    // exponential exceeds even the 80-bit range, where a quotient of infinities would be NaN, yet
    // TANH must be 1. SINH(90) is about 6.1e38 and overflows; COSECH(-200) is about -2.8e-87 and
    // underflows to -0.
    expectCases({
        VB_LISTED_CASE(SINH, 0, 0),
        VB_LISTED_CASE(SINH, -0.0f, -0.0f),
        VB_LISTED_CASE(COSH, 0, 1),
        VB_LISTED_CASE(TANH, 0, 0),
        VB_LISTED_CASE(TANH, -0.0f, -0.0f),
        VB_LISTED_CASE(SECH, 0, 1),
        VB_LISTED_CASE(COSECH, 0.0f, kInf),
        VB_LISTED_CASE(COSECH, -0.0f, kInf),
        VB_LISTED_CASE(COTANH, 0.0f, kInf),
        VB_LISTED_CASE(COTANH, -0.0f, kInf),
        VB_LISTED_CASE(SINH, 1, 1.17520118f),
        VB_LISTED_CASE(COSH, 1, 1.54308069f),
        VB_LISTED_CASE(TANH, 1, 0.761594176f),
        VB_LISTED_CASE(SECH, 1, 0.648054302f),
        VB_LISTED_CASE(COSECH, 1, 0.850918114f),
        VB_LISTED_CASE(COTANH, 1, 1.31303525f),
        VB_LISTED_CASE(SINH, -1, -1.17520118f),
        VB_LISTED_CASE(COSH, -1, 1.54308069f),
        VB_LISTED_CASE(TANH, -1, -0.761594176f),
        VB_LISTED_CASE(SECH, -1, 0.648054302f),
        VB_LISTED_CASE(COSECH, -1, -0.850918114f),
        VB_LISTED_CASE(COTANH, -1, -1.31303525f),
        VB_LISTED_CASE(SINH, 90, kInf),
        VB_LISTED_CASE(TANH, 50, 1),
        VB_LISTED_CASE(SINH, 1e-20f, 1e-20f),
        VB_LISTED_CASE(COSECH, 1e-20f, 1e20f),
        VB_LISTED_CASE(TANH, 20000, 1),
        VB_LISTED_CASE(TANH, kInf, 1),
        VB_LISTED_CASE(SECH, kInf, 0),
        VB_LISTED_CASE(SECH, -kInf, 0),
        VB_LISTED_CASE(COSECH, kInf, 0),
        VB_LISTED_CASE(COSECH, -kInf, -0.0f),
        VB_LISTED_CASE(COSECH, -200, -0.0f),
    });
}

// Outside the domains two rules combine: a negative radicand passes through the square root, and
// the logarithm of zero or a negative number counts as 0. ARCCOSH(0.9) is ln(0.9 + (0.81 - 1)) =
// ln 0.71 = -0.342490405, while ARCCOSH(0.5) would need ln(0.5 - 0.75) and so gives 0. ARCSECH(-3)
// has a negative numerator and divisor, which leaves ln(-7 / -3) = 0.847297847.
TEST(ListedValues, InverseHyperbolic) {
    // Inside the domains the extreme rows guard against cancellation. For x = -1e9, x + sqrt(x * x
    // + 1) is a difference of nearly equal numbers, but ARCSINH must still give -ln(2e9) =
    // -21.4164124. For ARCCOTANH(1e20) the quotient (x + 1) / (x - 1) rounds to 1, whose logarithm
    // is 0, but 1e-20 is expected.
    expectCases({
        VB_LISTED_CASE(ARCSINH, 0, 0),
        VB_LISTED_CASE(ARCSINH, -0.0f, -0.0f),
        VB_LISTED_CASE(ARCTANH, 0, 0),
        VB_LISTED_CASE(ARCTANH, -0.0f, -0.0f),
        VB_LISTED_CASE(ARCSECH, 0, 0),
        VB_LISTED_CASE(ARCSECH, -0.0f, 0),
        VB_LISTED_CASE(ARCCOSECH, 0, 0),
        VB_LISTED_CASE(ARCCOSECH, -0.0f, 0),
        VB_LISTED_CASE(ARCCOTANH, 0, 0),
        VB_LISTED_CASE(ARCCOTANH, -0.0f, 0),
        VB_LISTED_CASE(ARCCOSH, 0, 0),
        VB_LISTED_CASE(ARCCOSH, -0.0f, 0),
        VB_LISTED_CASE(ARCSINH, 1, 0.881373584f),
        VB_LISTED_CASE(ARCSINH, -1e9f, -21.4164124f),
        VB_LISTED_CASE(ARCSINH, -4294967296.0f, -22.873857f),
        VB_LISTED_CASE(ARCSINH, -kInf, -kInf),
        VB_LISTED_CASE(ARCCOSH, 1, 0),
        VB_LISTED_CASE(ARCCOSH, 2, 1.31695795f),
        VB_LISTED_CASE(ARCCOSH, 0.9f, -0.342490405f),
        VB_LISTED_CASE(ARCCOSH, 0.7f, -1.66073132f),
        VB_LISTED_CASE(ARCCOSH, 0.5f, 0),
        VB_LISTED_CASE(ARCCOSH, -2, 0),
        VB_LISTED_CASE(ARCTANH, 0.5f, 0.549306154f),
        VB_LISTED_CASE(ARCTANH, 1, 0),
        VB_LISTED_CASE(ARCTANH, -1, 0),
        VB_LISTED_CASE(ARCTANH, 2, 0),
        VB_LISTED_CASE(ARCTANH, 1e-30f, 1e-30f),
        VB_LISTED_CASE(ARCSECH, 0.5f, 1.31695795f),
        VB_LISTED_CASE(ARCSECH, 1, 0),
        VB_LISTED_CASE(ARCSECH, 1.2f, -0.762140274f),
        VB_LISTED_CASE(ARCSECH, 2, 0),
        VB_LISTED_CASE(ARCSECH, -0.5f, 0),
        VB_LISTED_CASE(ARCSECH, -1.5f, -1.79175949f),
        VB_LISTED_CASE(ARCSECH, -3, 0.847297847f),
        VB_LISTED_CASE(ARCCOSECH, 1, 0.881373584f),
        VB_LISTED_CASE(ARCCOSECH, -1, -0.881373584f),
        VB_LISTED_CASE(ARCCOSECH, 2, 0.481211811f),
        VB_LISTED_CASE(ARCCOTANH, 2, 0.549306154f),
        VB_LISTED_CASE(ARCCOTANH, 1, 0),
        VB_LISTED_CASE(ARCCOTANH, -1, 0),
        VB_LISTED_CASE(ARCCOTANH, 0.5f, 0),
        VB_LISTED_CASE(ARCCOTANH, 1e20f, 1e-20f),
        VB_LISTED_CASE(ARCCOTANH, -kInf, -0.0f),
    });
}

// LOGN(a, b) is the logarithm of a over that of b, with the logarithm of zero or a negative number
// taken as 0. So {5, 1} and {8, 0} divide a positive number by 0 and give infinity, {1, 1} is 0 /
// 0 and gives NaN, and {-8, 2} is 0 over a positive logarithm.
TEST(ListedValues, Logarithm) {
    struct LognCase {
        float a, b, expected;
    };
    // A zero logarithm over a negative one is -0.
    const LognCase cases[] = {
        {8, 2, 3},    {100, 10, 2},    {1000, 10, 3},   {2, 8, 0.333333343f}, {0.5f, 2, -1},
        {5, 1, kInf}, {1, 1, kNan},    {8, 0, kInf},    {-8, 2, 0},           {kInf, 2, kInf},
        {2, kInf, 0}, {kNan, 2, kNan}, {2, kNan, kNan}, {1, 0.5f, -0.0f},     {-8, 0.5f, -0.0f},
    };
    for (const LognCase& c : cases) {
        // The comparison is exact here too: {1000, 10} must give 3 itself, not a neighbouring
        // SINGLE.
        const std::string wrong = calclib_test::bitsMismatch(LOGN(c.a, c.b), c.expected);
        EXPECT_TRUE(wrong.empty()) << "LOGN(" << calclib_test::withBits(c.a) << ", "
                                   << calclib_test::withBits(c.b) << ") = " << wrong;
    }
}

}  // namespace
