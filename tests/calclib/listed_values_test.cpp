// Results of every export worked out by hand: round values, the ends of the ranges, the edges
// of the domains and beyond, and the sign of every zero. Each compares bit for bit.
#include <gtest/gtest.h>

#include <limits>

#include "calclib.h"
#include "float_bits.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct Case {
    const char* function;
    float(VB_CALL* fn)(float);
    float x;
    float expected;
};

#define CASE(fn, x, expected) \
    Case {                    \
#fn, fn, x, expected  \
    }

void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string wrong = calclib_test::bitsMismatch(c.fn(c.x), c.expected);
        EXPECT_TRUE(wrong.empty())
            << c.function << "(" << calclib_test::withBits(c.x) << ") = " << wrong;
    }
}

TEST(ListedValues, Conversions) {
    expectCases({
        CASE(FAHRTOCELSIUS, 212, 100),
        CASE(FAHRTOCELSIUS, -40, -40),
        CASE(FAHRTOCELSIUS, 98.6f, 37),
        CASE(FAHRTOCELSIUS, 100, 37.7777786f),
        CASE(FAHRTOCELSIUS, 0, -17.7777786f),
        CASE(CELSIUSTOFAHR, 100, 212),
        CASE(CELSIUSTOFAHR, -40, -40),
        CASE(CELSIUSTOFAHR, 0, 32),
        CASE(CELSIUSTOFAHR, 37, 98.5999985f),
        CASE(KILOGRAMSTOPOUNDS, 1, 2.20462227f),
        CASE(POUNDSTOKILOGRAMS, 1, 0.453592449f),
        CASE(POUNDSTOKILOGRAMS, 2.2046223f, 1),
        CASE(CENTTOINCH, 2.54f, 0.999997973f),
        CASE(INCHTOCENT, 1, 2.53999996f),
        CASE(DEGREESTORADIANS, 180, 3.14099979f),
        CASE(DEGREESTORADIANS, 1, 0.0174499992f),
        CASE(RADIANSTODEGREES, 3.14159265f, 180),
        CASE(GALLONSTOLITERS, 1, 3.78530002f),
        CASE(LITERSTOGALLONS, 3.7853f, 1.00000060f),
        // Every scaling conversion maps each zero to itself; 32 F is +0 C.
        CASE(KILOGRAMSTOPOUNDS, 0, 0),
        CASE(KILOGRAMSTOPOUNDS, -0.0f, -0.0f),
        CASE(POUNDSTOKILOGRAMS, -0.0f, -0.0f),
        CASE(CENTTOINCH, 0, 0),
        CASE(CENTTOINCH, -0.0f, -0.0f),
        CASE(INCHTOCENT, 0, 0),
        CASE(INCHTOCENT, -0.0f, -0.0f),
        CASE(MILESTOKILOMETERS, 0, 0),
        CASE(MILESTOKILOMETERS, -0.0f, -0.0f),
        CASE(KILOMETERSTOMILES, 0, 0),
        CASE(KILOMETERSTOMILES, -0.0f, -0.0f),
        CASE(DEGREESTORADIANS, 0, 0),
        CASE(DEGREESTORADIANS, -0.0f, -0.0f),
        CASE(RADIANSTODEGREES, 0, 0),
        CASE(RADIANSTODEGREES, -0.0f, -0.0f),
        CASE(GALLONSTOLITERS, 0, 0),
        CASE(GALLONSTOLITERS, -0.0f, -0.0f),
        CASE(LITERSTOGALLONS, 0, 0),
        CASE(LITERSTOGALLONS, -0.0f, -0.0f),
        CASE(FAHRTOCELSIUS, 32, 0),
        CASE(CELSIUSTOFAHR, -0.0f, 32),
        // Where a decimal constant times x lies exactly halfway between two SINGLEs, the stored
        // DOUBLE decides: each of these lies above its decimal, so each result rounds up.
        // 2.2046223 * 5^7 / 2^16 = 22046223 / 2^23, between 11023111 and 11023112 / 2^22.
        CASE(KILOGRAMSTOPOUNDS, 78125.0f / 65536, 11023112.0f / 4194304),
        // 0.6213712 * 5^7 * 2^-147 = 388357 * 2^-150, between 194178 and 194179 * 2^-149.
        CASE(KILOMETERSTOMILES, 78125 * 0x1p-147f, 194179 * 0x1p-149f),
        // 57.29578 * 5^5 * 2^-146 = 2864789 * 2^-150, between 1432394 and 1432395 * 2^-149.
        CASE(RADIANSTODEGREES, 3125 * 0x1p-146f, 1432395 * 0x1p-149f),
        // Beyond the SINGLE range the final rounding overflows; IEEE values pass through.
        CASE(KILOGRAMSTOPOUNDS, 1.6e38f, kInf),
        CASE(RADIANSTODEGREES, -6e36f, -kInf),
        CASE(FAHRTOCELSIUS, -kInf, -kInf),
        CASE(MILESTOKILOMETERS, kNan, kNan),
    });
}

TEST(ListedValues, Trigonometric) {
    expectCases({
        CASE(SEC, 0, 1),
        CASE(SEC, 1.57079637f, -22877332),
        CASE(SEC, kInf, kNan),
        CASE(COSEC, 0.0f, kInf),
        CASE(COSEC, -0.0f, -kInf),
        CASE(COTANGENT, 0.0f, kInf),
        CASE(COTANGENT, -0.0f, -kInf),
        // Large arguments are reduced exactly, whatever the C library's own reduction does:
        // the correctly rounded values, on every system.
        CASE(SEC, 1e30f, -1.63504279f),
        CASE(SEC, -2.18302261e17f, -9.56507397f),
        CASE(COSEC, 4.17141517e20f, -12.5101299f),
        CASE(COSEC, -3.28224055e34f, 1.06396568f),
        CASE(COTANGENT, 1e30f, 0.773044825f),
        CASE(COTANGENT, 2.18302261e17f, -0.10512311f),
        CASE(ARCSIN, 0.5f, 0.52359879f),
        CASE(ARCSIN, 1, 1.57079637f),
        CASE(ARCSIN, -1, -1.57079637f),
        CASE(ARCSIN, 2, -0.588002622f),
        CASE(ARCSIN, -2, 0.588002622f),
        CASE(ARCSIN, 0, 0),
        CASE(ARCSIN, -0.0f, -0.0f),
        CASE(ARCCOS, 0.5f, 1.04719758f),
        CASE(ARCCOS, 1, 0),
        CASE(ARCCOS, -1, 3.14159274f),
        CASE(ARCCOS, 0, 1.57079637f),
        CASE(ARCSEC, 2, 1.04719758f),
        CASE(ARCSEC, -2, 2.09439516f),
        CASE(ARCSEC, 1, 0),
        CASE(ARCSEC, -1, 3.14159274f),
        CASE(ARCSEC, kInf, 1.57079637f),
        CASE(ARCCOSEC, 2, 0.523598776f),
        CASE(ARCCOSEC, -1, -1.57079637f),
        CASE(ARCCOSEC, 1, 1.57079637f),
        CASE(ARCCOSEC, kInf, 0),
        CASE(ARCCOSEC, -kInf, -0.0f),
        CASE(ARCCOTAN, 1, 0.785398185f),
        CASE(ARCCOTAN, -1, 2.35619450f),
        CASE(ARCCOTAN, 0, 1.57079637f),
        CASE(ARCCOTAN, kInf, 0),
        CASE(ARCCOTAN, -kInf, 3.14159274f),
        CASE(ARCCOTAN, 2, 0.463647604f),
        // Outside their domains the formulas pass the negative radicand through; at either
        // zero ARCCOSEC is the arctangent of 0 / -1.
        CASE(ARCCOS, 2, 2.15879893f),
        CASE(ARCCOS, -2, 0.982793748f),
        CASE(ARCSEC, 0, 1.57079637f),
        CASE(ARCSEC, 0.5f, 2.49809146f),
        CASE(ARCSEC, -0.5f, 0.643501103f),
        CASE(ARCCOSEC, 0, -0.0f),
        CASE(ARCCOSEC, -0.0f, -0.0f),
    });
}

TEST(ListedValues, Hyperbolic) {
    expectCases({
        CASE(SINH, 0, 0),
        CASE(SINH, -0.0f, -0.0f),
        CASE(COSH, 0, 1),
        CASE(TANH, 0, 0),
        CASE(TANH, -0.0f, -0.0f),
        CASE(SECH, 0, 1),
        CASE(COSECH, 0.0f, kInf),
        CASE(COSECH, -0.0f, kInf),
        CASE(COTANH, 0.0f, kInf),
        CASE(COTANH, -0.0f, kInf),
        CASE(SINH, 1, 1.17520118f),
        CASE(COSH, 1, 1.54308069f),
        CASE(TANH, 1, 0.761594176f),
        CASE(SECH, 1, 0.648054302f),
        CASE(COSECH, 1, 0.850918114f),
        CASE(COTANH, 1, 1.31303525f),
        CASE(SINH, -1, -1.17520118f),
        CASE(COSH, -1, 1.54308069f),
        CASE(TANH, -1, -0.761594176f),
        CASE(SECH, -1, 0.648054302f),
        CASE(COSECH, -1, -0.850918114f),
        CASE(COTANH, -1, -1.31303525f),
        CASE(SINH, 90, kInf),
        CASE(TANH, 50, 1),
        CASE(SINH, 1e-20f, 1e-20f),
        CASE(COSECH, 1e-20f, 1e20f),
        CASE(TANH, 20000, 1),
        CASE(TANH, kInf, 1),
        CASE(SECH, kInf, 0),
        CASE(SECH, -kInf, 0),
        CASE(COSECH, kInf, 0),
        CASE(COSECH, -kInf, -0.0f),
        CASE(COSECH, -200, -0.0f),
    });
}

TEST(ListedValues, InverseHyperbolic) {
    expectCases({
        CASE(ARCSINH, 0, 0),
        CASE(ARCSINH, -0.0f, -0.0f),
        CASE(ARCTANH, 0, 0),
        CASE(ARCTANH, -0.0f, -0.0f),
        CASE(ARCSECH, 0, 0),
        CASE(ARCSECH, -0.0f, 0),
        CASE(ARCCOSECH, 0, 0),
        CASE(ARCCOSECH, -0.0f, 0),
        CASE(ARCCOTANH, 0, 0),
        CASE(ARCCOTANH, -0.0f, 0),
        CASE(ARCCOSH, 0, 0),
        CASE(ARCCOSH, -0.0f, 0),
        CASE(ARCSINH, 1, 0.881373584f),
        CASE(ARCSINH, -1e9f, -21.4164124f),
        CASE(ARCSINH, -4294967296.0f, -22.873857f),
        CASE(ARCSINH, -kInf, -kInf),
        CASE(ARCCOSH, 1, 0),
        CASE(ARCCOSH, 2, 1.31695795f),
        CASE(ARCCOSH, 0.9f, -0.342490405f),
        CASE(ARCCOSH, 0.7f, -1.66073132f),
        CASE(ARCCOSH, 0.5f, 0),
        CASE(ARCCOSH, -2, 0),
        CASE(ARCTANH, 0.5f, 0.549306154f),
        CASE(ARCTANH, 1, 0),
        CASE(ARCTANH, -1, 0),
        CASE(ARCTANH, 2, 0),
        CASE(ARCTANH, 1e-30f, 1e-30f),
        CASE(ARCSECH, 0.5f, 1.31695795f),
        CASE(ARCSECH, 1, 0),
        CASE(ARCSECH, 1.2f, -0.762140274f),
        CASE(ARCSECH, 2, 0),
        CASE(ARCSECH, -0.5f, 0),
        CASE(ARCSECH, -1.5f, -1.79175949f),
        CASE(ARCSECH, -3, 0.847297847f),
        CASE(ARCCOSECH, 1, 0.881373584f),
        CASE(ARCCOSECH, -1, -0.881373584f),
        CASE(ARCCOSECH, 2, 0.481211811f),
        CASE(ARCCOTANH, 2, 0.549306154f),
        CASE(ARCCOTANH, 1, 0),
        CASE(ARCCOTANH, -1, 0),
        CASE(ARCCOTANH, 0.5f, 0),
        CASE(ARCCOTANH, 1e20f, 1e-20f),
        CASE(ARCCOTANH, -kInf, -0.0f),
    });
}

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
        const std::string wrong = calclib_test::bitsMismatch(LOGN(c.a, c.b), c.expected);
        EXPECT_TRUE(wrong.empty()) << "LOGN(" << calclib_test::withBits(c.a) << ", "
                                   << calclib_test::withBits(c.b) << ") = " << wrong;
    }
}

}  // namespace
