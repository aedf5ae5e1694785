// The sums: index order, one rounding to SINGLE per addition, IEEE results for overflow
// and invalid operations.
#include <cmath>
#include <limits>

#include "allocation_hook.h"
#include "listlib_fixture.h"

namespace listlib_test {
namespace {

using SumTest = ListlibTest;
// Expected values below are compared exactly, never within a tolerance, because a single extra or
// missing rounding is what the cases are there to show.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// SINGLE values are 2 apart from 2^24 = 16777216 upward. Starting there, each + 1 is a tie that
// rounds back to even, so both ones vanish; 1 + 1 + 16777216 is exact. In the last LONG case the
// element must be added unrounded: -2147483648 + 2147483647 is -1, while rounding 2147483647 to
// SINGLE first would give 0.
TEST_F(SumTest, IntegerAndLongTotalsRoundOncePerAdditionInIndexOrder) {
    struct Case {
        std::vector<int32_t> in;
        float total;
    } integers[] =
        {
            {{1, 2, 3}, 6.0f},
            {{32767, 32767}, 65534.0f},
            {{-32768, -32768, -32768}, -98304.0f},
            {{}, 0.0f},
        },
      longs[] = {
          {{16777216, 1, 1}, 16777216.0f},
          {{1, 1, 16777216}, 16777218.0f},
          {{2147483647, 2147483647}, 4294967296.0f},
          {{16777217}, 16777216.0f},  // one rounding: ties to even
          {{-2147483647 - 1, 2147483647}, -1.0f},
      };
    // Both tables share an int32_t Case, so the INTEGER inputs are narrowed here; every listed
    // value fits in 16 bits.
    for (const auto& c : integers) {
        std::vector<int16_t> in(c.in.begin(), c.in.end());
        EXPECT_EQ(SUMINTEGER(makeArray(in)), c.total) << ::testing::PrintToString(c.in);
    }
    for (const auto& c : longs)
        EXPECT_EQ(SUMLONG(makeArray(c.in, -32768)), c.total) << ::testing::PrintToString(c.in);
}

TEST_F(SumTest, SingleTotalsAreIeeeSingleAdditions) {
    struct Case {
        std::vector<float> in;
        float total;
    } cases[] = {
        {{3.0e38f, 3.0e38f}, kInf},
        {{-3.0e38f, -3.0e38f}, -kInf},
        {{kInf, -kInf}, kNaN},
        {{1.0f, kNaN, 2.0f}, kNaN},
        {{-0.0f}, 0.0f},                              // the total starts at +0.0
        {{1.0f, 0x1p-24f, 0x1p-24f}, 1.0f},           // each half ulp is lost (ties to even)
        {{0x1p-24f, 0x1p-24f, 1.0f}, 0x1.000002p0f},  // together they count
        {{0x1p-149f, 0x1p-149f}, 0x1p-148f},          // subnormals are added, not flushed
    };
    for (const auto& c : cases) {
        float total = SUMSINGLE(makeArray(c.in));
        // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0. A NaN total is
        // first replaced by kNaN, so its sign and payload do not matter.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::isnan(total) ? kNaN : total),
                  std::bit_cast<uint32_t>(c.total))
            << ::testing::PrintToString(c.in);
    }
}

TEST_F(SumTest, ASumReadsEachElementOnceChangesNothingAndAllocatesNothing) {
    std::vector<int32_t> in = {5, -7, 1 << 30};
    VbArrayRef a = makeArray(in, 32765);
    // Taken once the vector and the array exist, so that building them is not counted.
    const unsigned long before = allocations();
    // The expected value is summed as an int, 1073741822, and rounded once to 1073741824. Adding
    // in SINGLE agrees: 5 and -2 are exact, and just the last addition rounds.
    EXPECT_EQ(SUMLONG(a), float(5 - 7 + (1 << 30)));
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{2, 3, 0, 0, 0}));
    EXPECT_EQ(values<int32_t>(a), in);
}

}  // namespace
}  // namespace listlib_test
