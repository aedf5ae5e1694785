// CALCLIB against GNU MPFR on sampled arguments: the true value inside each function's
// domain, the old formula outside it (oracle.h).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calclib.h"
#include "float_samples.h"
#include "oracle.h"

namespace calclib_test {
namespace {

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

class Accuracy : public ::testing::TestWithParam<Function> {};

TEST_P(Accuracy, AgreesWithMpfr) {
    const Function& f = GetParam();
    std::vector<float> samples = bitPatterns(8192, 0x2545F491u);
    const std::vector<float> edges = edgeSamples();
    samples.insert(samples.end(), edges.begin(), edges.end());
    Report report;
    for (float x : samples) {
        report.check(std::string(f.name) + "(" + Report::toString(x) + ")", f.fn(x),
                     reference(f, x), f.exact);
    }
    EXPECT_EQ(report.failures(), 0) << f.name << report.lines();
}

INSTANTIATE_TEST_SUITE_P(Calclib, Accuracy, ::testing::ValuesIn(unaryFunctions()),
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
    Report report;
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (float b : {bases[i], edges[(i * 31) % edges.size()]}) {
            const float a = numbers[i];
            report.check("LOGN(" + Report::toString(a) + ", " + Report::toString(b) + ")",
                         LOGN(a, b), lognReference(a, b), false);
        }
    }
    EXPECT_EQ(report.failures(), 0) << report.lines();
}

}  // namespace
}  // namespace calclib_test
