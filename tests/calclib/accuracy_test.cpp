// CALCLIB against the expectations of expected_results.h, one test per export.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calclib.h"
#include "expected_results.h"

namespace calclib_test {
namespace {

// Position of a float in the ordered sequence of floats (both zeros at 0).
int64_t ordinal(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

std::string toString(float v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

// Empty when y agrees with the expectation, otherwise what differs.
std::string mismatch(float y, const Expected& e) {
    if (e.agreement == Agreement::Nan) return std::isnan(y) ? "" : "expected NaN";
    const std::string expected = "expected " + toString(e.value);
    if (std::isnan(y)) return expected;
    if (e.agreement == Agreement::Equal) return y == e.value ? "" : expected;
    if (std::isinf(y) && !std::isinf(e.value)) return expected + " (overflow)";
    return std::abs(ordinal(y) - ordinal(e.value)) <= 1 ? "" : expected;
}

// Checks one call; records a readable line for the first few failures.
class Report {
  public:
    void check(const std::string& call, float y, const Expected& e) {
        const std::string wrong = mismatch(y, e);
        if (wrong.empty()) return;
        if (++failures_ <= 8) lines_ += "\n  " + call + " = " + toString(y) + ", " + wrong;
    }
    int failures() const { return failures_; }
    const std::string& lines() const { return lines_; }

  private:
    int failures_ = 0;
    std::string lines_;
};

struct Function {
    const char* name;
    float (*fn)(float);
};

const Function functions[] = {
    {"FAHRTOCELSIUS", FAHRTOCELSIUS},
    {"CELSIUSTOFAHR", CELSIUSTOFAHR},
    {"KILOGRAMSTOPOUNDS", KILOGRAMSTOPOUNDS},
    {"POUNDSTOKILOGRAMS", POUNDSTOKILOGRAMS},
    {"CENTTOINCH", CENTTOINCH},
    {"INCHTOCENT", INCHTOCENT},
    {"MILESTOKILOMETERS", MILESTOKILOMETERS},
    {"KILOMETERSTOMILES", KILOMETERSTOMILES},
    {"DEGREESTORADIANS", DEGREESTORADIANS},
    {"RADIANSTODEGREES", RADIANSTODEGREES},
    {"GALLONSTOLITERS", GALLONSTOLITERS},
    {"LITERSTOGALLONS", LITERSTOGALLONS},
    {"SEC", SEC},
    {"COSEC", COSEC},
    {"COTANGENT", COTANGENT},
    {"ARCSIN", ARCSIN},
    {"ARCCOS", ARCCOS},
    {"ARCSEC", ARCSEC},
    {"ARCCOSEC", ARCCOSEC},
    {"ARCCOTAN", ARCCOTAN},
    {"SINH", SINH},
    {"COSH", COSH},
    {"TANH", TANH},
    {"SECH", SECH},
    {"COSECH", COSECH},
    {"COTANH", COTANH},
    {"ARCSINH", ARCSINH},
    {"ARCCOSH", ARCCOSH},
    {"ARCTANH", ARCTANH},
    {"ARCSECH", ARCSECH},
    {"ARCCOSECH", ARCCOSECH},
    {"ARCCOTANH", ARCCOTANH},
};

class Accuracy : public ::testing::TestWithParam<Function> {};

TEST_P(Accuracy, AgreesWithMpfr) {
    const Function& f = GetParam();
    const std::vector<float> samples = unarySamples();
    const std::vector<Expected> expected = expectedResults(f.name);
    ASSERT_EQ(expected.size(), samples.size()) << f.name;
    Report report;
    for (size_t i = 0; i < samples.size(); ++i)
        report.check(std::string(f.name) + "(" + toString(samples[i]) + ")", f.fn(samples[i]),
                     expected[i]);
    EXPECT_EQ(report.failures(), 0) << f.name << report.lines();
}

INSTANTIATE_TEST_SUITE_P(Calclib, Accuracy, ::testing::ValuesIn(functions),
                         [](const ::testing::TestParamInfo<Function>& info) {
                             return std::string(info.param.name);
                         });

TEST(Accuracy, Logn) {
    const auto pairs = lognPairs();
    const std::vector<Expected> expected = expectedResults("LOGN");
    ASSERT_EQ(expected.size(), pairs.size());
    Report report;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        report.check("LOGN(" + toString(a) + ", " + toString(b) + ")", LOGN(a, b), expected[i]);
    }
    EXPECT_EQ(report.failures(), 0) << report.lines();
}

// Every function with expectations is checked here, so none is left out by a slip.
TEST(Accuracy, CoversEveryFunctionWithExpectations) {
    std::vector<std::string> checked;
    for (const Function& f : functions) checked.push_back(f.name);
    checked.push_back("LOGN");
    EXPECT_EQ(checked, expectedFunctions());
}

}  // namespace
}  // namespace calclib_test
