// CALCLIB against the expectations of expected_results.h, one test per export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calclib_export_list.h"
#include "calclib_exports.h"
#include "expected_results.h"
#include "report.h"

namespace calclib_test {
namespace {

class Accuracy : public ::testing::TestWithParam<UnaryExport> {};

TEST_P(Accuracy, AgreesWithMpfr) {
    const Report report = checkExport(GetParam().name, expectedResults(GetParam().name));
    EXPECT_EQ(report.failures(), 0) << GetParam().name << report.lines();
}

INSTANTIATE_TEST_SUITE_P(Calclib, Accuracy, ::testing::ValuesIn(unaryExports()),
                         [](const ::testing::TestParamInfo<UnaryExport>& info) {
                             return std::string(info.param.name);
                         });

TEST(Accuracy, Logn) {
    const Report report = checkExport("LOGN", expectedResults("LOGN"));
    EXPECT_EQ(report.failures(), 0) << report.lines();
}

// The tests above go through the exports of calclib.def; each of them but FACTORIAL, which
// factorial_test checks on every argument, has expectations, so none is left out by a slip.
TEST(Accuracy, CoversEveryFunctionWithExpectations) {
    std::vector<std::string> exported = {
#define VB_CALCLIB_NAME(name) #name,
        VB_CALCLIB_EXPORTS(VB_CALCLIB_NAME)
#undef VB_CALCLIB_NAME
    };
    std::erase(exported, "FACTORIAL");
    EXPECT_EQ(expectedFunctions(), exported);
}

}  // namespace
}  // namespace calclib_test
