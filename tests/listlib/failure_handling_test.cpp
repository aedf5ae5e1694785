// What an export does when the host answers outside its services or memory runs out: the
// array is left unchanged where carrying on would lose data, and the element is skipped
// where it would not.
#include "allocation_hook.h"
#include "listlib_fixture.h"

namespace listlib_test {
namespace {

using FailureHandlingTest = ListlibTest;

TEST_F(FailureHandlingTest, NoElementAddressOnTheWayOutLeavesTheArrayOnTheWayBackSkipsIt) {
    struct Case {
        unsigned fromRequest;  // 1: the copy-out's request, 2: the copy-back's
        std::vector<int16_t> integers;
        Strings strings;
    } cases[] = {
        {1, {3, 1, 2}, {"c", "a", "b"}},
        {2, {1, 1, 3}, {"a", "a", "c"}},  // index 1 keeps what it had
    };
    for (const auto& c : cases) {
        VbArrayRef ints = makeArray<int16_t>({3, 1, 2}, 10);
        VbArrayRef longs = makeArray<int32_t>({3, 1, 2}, 10);
        VbArrayRef text = makeStrings({"c", "a", "b"}, 10);
        std::pair<void(VB_CALL*)(VbArrayRef), VbArrayRef> runs[] = {
            {SORTINTEGER, ints}, {SORTLONG, longs}, {SORTSTRING, text}};
        for (auto [sort, array] : runs) {
            host.faults() = {};
            host.faults().nullElementIndex = 11;
            host.faults().nullElementFromRequest = c.fromRequest;
            sort(array);
        }
        std::vector<int32_t> expectedLongs(c.integers.begin(), c.integers.end());
        EXPECT_EQ(values<int16_t>(ints), c.integers) << c.fromRequest;
        EXPECT_EQ(values<int32_t>(longs), expectedLongs) << c.fromRequest;
        EXPECT_EQ(strings(text), c.strings) << c.fromRequest;
    }
}

TEST_F(FailureHandlingTest, ASumSkipsAnElementWithoutAddress) {
    VbArrayRef a = makeArray<float>({1.0f, 2.0f, 4.0f}, -1);
    host.faults().nullElementIndex = 0;
    EXPECT_EQ(SUMSINGLE(a), 5.0f);
}

TEST_F(FailureHandlingTest, NoMemoryLeavesTheArrayUnchangedAndReleasesWhatWasTaken) {
    // The first string outgrows the arena's first guess (16 bytes a string), so the second
    // one makes it grow.
    const std::string big(100, 'c');
    struct Case {
        unsigned long failingAllocation;  // 1: the working copy, 2: the arena, 3: its growth
    } cases[] = {{1}, {2}, {3}};
    for (const auto& c : cases) {
        VbArrayRef ints = makeArray<int16_t>({3, 1, 2});
        VbArrayRef text = makeStrings({big, "a", "b"});
        failNothrowAllocation(c.failingAllocation);
        SORTSTRING(text);
        failNothrowAllocation(c.failingAllocation);
        SORTINTEGER(ints);
        failNothrowAllocation(0);
        EXPECT_EQ(strings(text), (Strings{big, "a", "b"})) << c.failingAllocation;
        if (c.failingAllocation == 1) {
            EXPECT_EQ(values<int16_t>(ints), (std::vector<int16_t>{3, 1, 2}));
        } else {
            EXPECT_EQ(values<int16_t>(ints), (std::vector<int16_t>{1, 2, 3}));
        }
    }
}

// A numeric sort takes one block. A string sort takes one block of records and one arena for
// every string's bytes, none when every string is empty; the arena grows by doubling, so its
// allocations stay within 1 + log2 of the bytes, however many strings hold them.
TEST_F(FailureHandlingTest, ASortAllocatesOneBlockAndStringSortsOneArena) {
    std::vector<int64_t> many(5000);
    for (size_t i = 0; i < many.size(); ++i) many[i] = int64_t((i * 7919) % 5000) - 2500;
    VbArrayRef currencies = makeArray(many);
    unsigned long before = nothrowAllocations();
    SORTCURRENCY(currencies);
    EXPECT_EQ(nothrowAllocations() - before, 1u);
    struct Case {
        size_t count, length;
    } cases[] = {{4, 0}, {4, 1}, {64, 32}, {4096, 1}, {4096, 100}, {16, 2000}, {2, 32750}};
    for (const auto& c : cases) {
        Strings strings;
        for (size_t i = 0; i < c.count; ++i) {
            std::string text(c.length, 'g');
            if (c.length) text[0] = char('a' + (i * 7) % 26);
            strings.push_back(text);
        }
        VbArrayRef text = makeStrings(strings);
        before = nothrowAllocations();
        SORTSTRING(text);
        const unsigned long allocations = nothrowAllocations() - before;
        const size_t bytes = c.count * c.length;
        if (bytes == 0) {
            EXPECT_EQ(allocations, 1u) << c.count << " empty strings";
        } else {
            EXPECT_GE(allocations, 2u) << c.count << " x " << c.length;
            EXPECT_LE(allocations, 2u + std::bit_width(bytes)) << c.count << " x " << c.length;
        }
    }
}

}  // namespace
}  // namespace listlib_test
