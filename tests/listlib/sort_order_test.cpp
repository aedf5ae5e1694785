// The ordering rule of every element type, and the arrangements the SINGLE rule fixes.
#include <limits>

#include "allocation_hook.h"
#include "listlib_fixture.h"

namespace listlib_test {
namespace {

using SortOrderTest = ListlibTest;
constexpr float kInf = std::numeric_limits<float>::infinity();

template <class T>
struct NumericCase {
    std::vector<T> in, out;
    int16_t first = 0;
};

TEST_F(SortOrderTest, IntegerLongAndCurrencyInSignedOrder) {
    std::vector<NumericCase<int16_t>> integers = {
        {{3, 1, 2}, {1, 2, 3}},
        {{3, 1, 2}, {1, 2, 3}, -5},
        {{32767, -32768, 0, -1}, {-32768, -1, 0, 32767}},
        {{7}, {7}},
        {{}, {}},
    };
    std::vector<NumericCase<int32_t>> longs = {
        {{-5, 7, INT32_MIN}, {INT32_MIN, -5, 7}},
        {{INT32_MAX, 0, INT32_MIN, 0}, {INT32_MIN, 0, 0, INT32_MAX}, 32764},
    };
    std::vector<NumericCase<int64_t>> currencies = {
        {{-1, INT64_MIN, 0}, {INT64_MIN, -1, 0}},
        // The low halves differ in their top bit: compared unsigned.
        {{0x80000000LL, 0x7FFFFFFFLL, -0x80000000LL}, {-0x80000000LL, 0x7FFFFFFFLL, 0x80000000LL}},
        {{INT64_MAX, 1LL << 32, 1}, {1, 1LL << 32, INT64_MAX}, -32768},
    };
    auto run = [&](auto sort, const auto& cases) {
        for (const auto& c : cases) {
            using T = typename std::decay_t<decltype(c.in)>::value_type;
            VbArrayRef a = makeArray(c.in, c.first);
            sort(a);
            EXPECT_EQ(values<T>(a), c.out) << ::testing::PrintToString(c.in);
        }
    };
    run(SORTINTEGER, integers);
    run(SORTLONG, longs);
    run(SORTCURRENCY, currencies);
}

TEST_F(SortOrderTest, StringsByUnsignedBytesThenLength) {
    struct Case {
        Strings in, out;
    } cases[] = {
        {{"b", "B", "a", "", "ab"}, {"", "B", "a", "ab", "b"}},
        {{"abc", "ab", "AB", "aB"}, {"AB", "aB", "ab", "abc"}},
        {{"\xE9", "z", "\x7F", "\x80"}, {"z", "\x7F", "\x80", "\xE9"}},
        {{"same", "same", "sam"}, {"sam", "same", "same"}},
    };
    for (const auto& c : cases) {
        VbArrayRef a = makeStrings(c.in, -3);
        SORTSTRING(a);
        EXPECT_EQ(strings(a), c.out) << ::testing::PrintToString(c.in);
    }
}

TEST_F(SortOrderTest, SingleArrangementsWithZerosSubnormalsAndNaNs) {
    constexpr uint32_t kPlusZero = 0, kMinusZero = 0x80000000, kQuietNaN = 0x7FC00000,
                       kNegativeNaN = 0xFFC00001, kSubnormal = 0x00000001, kOne = 0x3F800000,
                       kMinusOne = 0xBF800000, kTwo = 0x40000000, kThree = 0x40400000;
    struct Case {
        std::vector<uint32_t> in, out;
    } cases[] = {
        {bitsOf({2.5f, -1.0f, kInf, -kInf}), bitsOf({-kInf, -1.0f, 2.5f, kInf})},
        {{kPlusZero, kMinusZero}, {kPlusZero, kMinusZero}},
        {{kMinusZero, kPlusZero}, {kMinusZero, kPlusZero}},
        {{kSubnormal, kPlusZero}, {kSubnormal, kPlusZero}},
        // n = 3: the only gap is 1 and both pairs hold the NaN.
        {{kThree, kQuietNaN, kOne}, {kThree, kQuietNaN, kOne}},
        {{kQuietNaN, kTwo, kOne}, {kQuietNaN, kOne, kTwo}},
        {{kTwo, kOne, kNegativeNaN, kPlusZero}, {kPlusZero, kTwo, kNegativeNaN, kOne}},
        // The two zeros are equal, so where each ends up is the Shell sort's doing.
        {{kOne, kMinusZero, kPlusZero, kMinusOne}, {kMinusOne, kPlusZero, kMinusZero, kOne}},
        {{kSubnormal, kMinusZero, kMinusOne}, {kMinusOne, kSubnormal, kMinusZero}},
        {bitsOf({1e-45f, -1e-45f, 1.0f, -3e38f}), bitsOf({-3e38f, 1e-45f, -1e-45f, 1.0f})},
        // In order but for NaNs at the ends and three zero patterns: no pair is swapped.
        {{kNegativeNaN, kMinusOne, kMinusZero, kPlusZero, kSubnormal, kOne, kQuietNaN},
         {kNegativeNaN, kMinusOne, kMinusZero, kPlusZero, kSubnormal, kOne, kQuietNaN}},
        // In descending order with NaNs at the ends: they stay where they are (reversing the
        // array would move them).
        {{kQuietNaN, kTwo, kOne, kNegativeNaN}, {kQuietNaN, kOne, kTwo, kNegativeNaN}},
        // Worked through gap by gap. n = 5, gaps 2 and 1: no pair at gap 2 swaps (each
        // holds the NaN or both zeros); at gap 1 the 1 passes the -0, then the +0 passes the
        // -1 and the NaN stops the walk.
        {{kOne, kMinusZero, kQuietNaN, kPlusZero, kMinusOne},
         {kMinusZero, kOne, kQuietNaN, kMinusOne, kPlusZero}},
        // n = 6, gaps 3 and 1: 2 swaps with -0 and 1 with -1 at gap 3; at gap 1 the -1 walks
        // down past +0 and -0, the subnormal passes the 2 and stops at the +0, and 1 and 2
        // change places.
        {{kTwo, kPlusZero, kOne, kMinusZero, kSubnormal, kMinusOne},
         {kMinusOne, kMinusZero, kPlusZero, kSubnormal, kOne, kTwo}},
        // n = 4: 2 and 1 swap over the NaN at gap 2; at gap 1 the NaN keeps the -0 from
        // passing the 1.
        {{kTwo, kQuietNaN, kOne, kMinusZero}, {kOne, kQuietNaN, kMinusZero, kTwo}},
    };
    for (const auto& c : cases) {
        VbArrayRef a = makeSingles(c.in);
        SORTSINGLE(a);
        EXPECT_EQ(singleBits(a), c.out) << ::testing::PrintToString(c.in);
    }
}

TEST_F(SortOrderTest, AnEmptyRangeMakesNoElementRequestAndAllocatesNothing) {
    VbArrayRef a = host.createArray(VB_ELEMENT_LONG, 3, 2);
    VbArrayRef s = host.createArray(VB_ELEMENT_STRING, 3, 2);
    const unsigned long before = allocations();
    SORTLONG(a);
    SORTSTRING(s);
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{4, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace listlib_test
