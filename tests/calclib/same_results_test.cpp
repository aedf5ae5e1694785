// CALCLIB.DLL gives bit for bit what the build machine's CALCLIB gives on every sample: the
// 80-bit extended arithmetic is the same on both systems.
#include <gtest/gtest.h>

#include "expected_results.h"
#include "report.h"

namespace calclib_test {
namespace {

TEST(SameResults, AsTheBuildMachinesCalclib) {
    for (const std::string& function : expectedFunctions()) {
        const Report report = checkExport(function, buildMachineResults(function));
        EXPECT_EQ(report.failures(), 0) << function << report.lines();
    }
}

}  // namespace
}  // namespace calclib_test
