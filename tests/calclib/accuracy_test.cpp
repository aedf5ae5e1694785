// CALCLIB against GNU MPFR. Inside a function's domain (infinities included where the
// function has a limit there) the result must lie within one unit in the last place of the
// true value, and equal it where the true value is a SINGLE; it may overflow only where the
// true value does. Outside the domain the old formula stands: the same steps rounded to 64
// bits each must give the same SINGLE, to within one unit for the transcendental steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calclib.h"
#include "float_samples.h"
#include "mpfr_real.h"

namespace calclib_test {
namespace {

// Position of a float in the ordered sequence of floats (both zeros at 0).
int64_t ordinal(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

// Empty when y agrees with the reference, otherwise what differs.
std::string mismatch(float y, const Real& reference, bool exact) {
    if (reference.isNan()) return std::isnan(y) ? "" : "expected NaN";
    const float r = reference.toFloat();
    std::ostringstream out;
    out.precision(9);
    out << "expected " << r;
    if (std::isnan(y)) return out.str();
    if (exact || reference.isSingle()) return y == r ? "" : out.str();
    if (std::isinf(y) && !std::isinf(r)) return out.str() + " (overflow)";
    return std::abs(ordinal(y) - ordinal(r)) <= 1 ? "" : out.str();
}

// Checks one sample; records a readable line for the first few failures.
class Report {
  public:
    void check(const std::string& call, float y, const Real& reference, bool exact) {
        const std::string wrong = mismatch(y, reference, exact);
        if (wrong.empty()) return;
        if (++failures_ <= 8) lines_ += "\n  " + call + " = " + toString(y) + ", " + wrong;
    }
    int failures() const { return failures_; }
    const std::string& lines() const { return lines_; }
    static std::string toString(float v) {
        std::ostringstream out;
        out.precision(9);
        out << v;
        return out.str();
    }

  private:
    int failures_ = 0;
    std::string lines_;
};

using Formula = Real (*)(const Real&);

struct Function {
    const char* name;
    float (*fn)(float);
    bool (*inDomain)(float);
    Formula truth;    // the mathematical function, at TRUE_BITS
    Formula formula;  // the old formula outside the domain, at EXTENDED_BITS
    bool exact;       // the formula uses only correctly rounded operations
};

bool everywhere(float) {
    return true;
}
bool nowhere(float) {
    return false;
}
bool nonZero(float x) {
    return x != 0;
}

const Function functions[] = {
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

class Accuracy : public ::testing::TestWithParam<Function> {};

TEST_P(Accuracy, AgreesWithMpfr) {
    const Function& f = GetParam();
    std::vector<float> samples = bitPatterns(8192, 0x2545F491u);
    const std::vector<float> edges = edgeSamples();
    samples.insert(samples.end(), edges.begin(), edges.end());
    Report report;
    for (float x : samples) {
        const bool inside = f.formula == nullptr || f.inDomain(x);
        const Real reference =
            inside ? f.truth(Real(TRUE_BITS, x)) : f.formula(Real(EXTENDED_BITS, x));
        report.check(std::string(f.name) + "(" + Report::toString(x) + ")", f.fn(x), reference,
                     f.exact);
    }
    EXPECT_EQ(report.failures(), 0) << f.name << report.lines();
}

INSTANTIATE_TEST_SUITE_P(Calclib, Accuracy, ::testing::ValuesIn(functions),
                         [](const ::testing::TestParamInfo<Function>& info) {
                             return std::string(info.param.name);
                         });

// LOGN over pairs of sampled arguments, with bases near 1 where the quotient is large.
TEST(Accuracy, Logn) {
    std::vector<float> numbers = bitPatterns(4096, 0x68E31DA4u);
    const std::vector<float> edges = edgeSamples();
    std::vector<float> bases = bitPatterns(4096, 0x1B873593u);
    for (size_t i = 0; i < edges.size(); ++i) {
        numbers.push_back(edges[i]);
        bases.push_back(edges[(i * 7919) % edges.size()]);
    }
    const auto logarithm = [](const Real& v) {
        return mpfr_inf_p(v.get()) && v > 0 ? v : NATURALLOG(v);
    };
    Report report;
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (float b : {bases[i], edges[(i * 31) % edges.size()]}) {
            const float a = numbers[i];
            const bool inside = std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0 && b != 1;
            Real reference(TRUE_BITS, 0);
            if (inside) {
                reference =
                    apply(mpfr_log, Real(TRUE_BITS, a)) / apply(mpfr_log, Real(TRUE_BITS, b));
            } else {
                reference = logarithm(Real(EXTENDED_BITS, a)) / logarithm(Real(EXTENDED_BITS, b));
            }
            report.check("LOGN(" + Report::toString(a) + ", " + Report::toString(b) + ")",
                         LOGN(a, b), reference, false);
        }
    }
    EXPECT_EQ(report.failures(), 0) << report.lines();
}

}  // namespace
}  // namespace calclib_test
