// The bounds rule, the element walk and the binding to the calling thread's host.
#include <atomic>
#include <thread>

#include "listlib_fixture.h"

namespace listlib_test {
namespace {

// A host that answers two given bounds values in turn and records every element request.
struct RecordingHost {
    static inline uint32_t answers[2];
    static inline int boundsCalls;
    static inline bool oddArguments;  // a dimension or index count other than 1
    static inline std::vector<int> indices;
    static inline int16_t one = 1;

    static uint32_t bounds(VbArrayRef, int16_t dimension) {
        oddArguments |= dimension != 1;
        return answers[boundsCalls++ % 2];
    }
    static void* element(VbArrayRef, int16_t count, const int16_t* index) {
        oddArguments |= count != 1;
        indices.push_back(*index);
        return &one;
    }
    static constexpr VbHostServices kTable = {bounds, element, nullptr, nullptr, nullptr};
};

TEST(BoundsRule, FirstFromTheLowHalfOfOneAnswerLastFromTheHighHalfOfTheNext) {
    struct Case {
        uint32_t firstAnswer, secondAnswer;
        int first, last;
    } cases[] = {
        {0x00090001, 0x00090001, 1, 9},
        {0x1234FFF6, 0xFFFD5678, -10, -3},  // each answer's other half is not used
        {0x00000000, 0x00000000, 0, 0},
        {0x7FFF7FFD, 0x7FFF7FFD, 32765, 32767},  // the walk ends after 32767
        {0x80018000, 0x80018000, -32768, -32767},
        {0x00040005, 0x00040005, 5, 4},  // first above last: no element request
    };
    const VbHostServices* previous = VbSetHostServices(&RecordingHost::kTable);
    for (const auto& c : cases) {
        RecordingHost::answers[0] = c.firstAnswer;
        RecordingHost::answers[1] = c.secondAnswer;
        RecordingHost::boundsCalls = 0;
        RecordingHost::oddArguments = false;
        RecordingHost::indices.clear();
        float sum = SUMINTEGER(0x5A5A);
        std::vector<int> expected;
        for (int k = c.first; k <= c.last; ++k) expected.push_back(k);
        EXPECT_EQ(RecordingHost::boundsCalls, 2) << c.first;
        EXPECT_FALSE(RecordingHost::oddArguments) << c.first;
        EXPECT_EQ(RecordingHost::indices, expected) << c.first;
        EXPECT_EQ(sum, float(expected.size())) << c.first;
    }
    VbSetHostServices(previous);
}

using BindingTest = ListlibTest;

TEST_F(BindingTest, EveryExportTakesTheBoundsTwiceAndAsksForEachElementOnceAWalk) {
    VbArrayRef ints = makeArray<int16_t>({3, 1, 2}, -5);
    SORTINTEGER(ints);
    // Two bounds requests, then six element requests: one walk over the three elements to read
    // them and one to write them back. A sum needs just the reading walk.
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{2, 6, 0, 0, 0}));
    host.counts() = {};
    SUMINTEGER(ints);
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{2, 3, 0, 0, 0}));
}

TEST_F(BindingTest, WithoutAPublishedHostAnExportTouchesNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows a thread without a table reaches Visual Basic's own arrays "
                    "(tests/windows/safe_array_caller.c)";
#endif
    VbArrayRef ints = makeArray<int16_t>({3, 1, 2});
    VbArrayRef singles = makeArray<float>({1.5f});
    host.unpublish();
    SORTINTEGER(ints);
    float sum = SUMSINGLE(singles);
    EXPECT_EQ(std::bit_cast<uint32_t>(sum), 0u);  // +0.0
    EXPECT_EQ(host.counts(), vbhost::ServiceCounts{});
    EXPECT_EQ(values<int16_t>(ints), (std::vector<int16_t>{3, 1, 2}));
}

TEST_F(BindingTest, AnArrayTheHostDoesNotKnowReadsAsEmpty) {
    SORTSTRING(0xDEADBEEF);
    SORTLONG(0);
    EXPECT_EQ(SUMLONG(0xDEADBEEF), 0.0f);
    EXPECT_EQ(host.counts().element, 0u);
}

// Two hosts, each with a table of its own that reaches only its own array and notes a call
// made on any thread but the one that published it.
thread_local int hostOfThisThread = -1;
template <int kHost>
struct OwnHost {
    static constexpr int16_t kLast = 999;
    static inline int16_t values[kLast + 1];
    static inline std::atomic<bool> strayCall{false};

    static void note() {
        if (hostOfThisThread != kHost) strayCall = true;
    }
    static uint32_t bounds(VbArrayRef, int16_t) {
        note();
        return uint32_t(kLast) << 16;
    }
    static void* element(VbArrayRef, int16_t, const int16_t* index) {
        note();
        return &values[*index];
    }
    static constexpr VbHostServices kTable = {bounds, element, nullptr, nullptr, nullptr};
};

// Both threads sort while both tables are published, so one table seen by both threads
// leaves the other host's array unsorted.
TEST_F(BindingTest, EachThreadReachesTheHostItPublished) {
    std::atomic<int> published{0};
    auto sortOnOwnHost = [&]<int kHost>(OwnHost<kHost>, int16_t base) {
        hostOfThisThread = kHost;
        for (int16_t k = 0; k <= OwnHost<kHost>::kLast; ++k)
            OwnHost<kHost>::values[k] = int16_t(base - k);
        const VbHostServices* previous = VbSetHostServices(&OwnHost<kHost>::kTable);
        ++published;
        while (published < 2) std::this_thread::yield();
        for (int round = 0; round < 20; ++round) SORTINTEGER(0);
        VbSetHostServices(previous);
    };
    std::thread t1(sortOnOwnHost, OwnHost<1>{}, int16_t(999));
    std::thread t2(sortOnOwnHost, OwnHost<2>{}, int16_t(20999));
    t1.join();
    t2.join();
    EXPECT_FALSE(OwnHost<1>::strayCall);
    EXPECT_FALSE(OwnHost<2>::strayCall);
    for (int16_t k = 0; k <= 999; ++k) {
        EXPECT_EQ(OwnHost<1>::values[k], k);
        EXPECT_EQ(OwnHost<2>::values[k], 20000 + k);
    }
    EXPECT_EQ(host.counts(), vbhost::ServiceCounts{});
}

#if defined(__x86_64__) || defined(__i386__)
TEST_F(BindingTest, AnExportLeavesTheFloatingPointControlInItsFixedState) {
    // 1 + 1.5 * 2^-24 is 1.0000001 when rounded to nearest, 1.0 when chopped.
    VbArrayRef singles = makeArray<float>({1.0f, 0x1.8p-24f});
    uint16_t x87ChopDouble = 0x0E7F;
    uint32_t mxcsrChopFlush = 0x1F80 | 0x6000 | 0x8040;
    asm volatile("fldcw %0" : : "m"(x87ChopDouble));
    asm volatile("ldmxcsr %0" : : "m"(mxcsrChopFlush));
    float sum = SUMSINGLE(singles);
    uint16_t x87;
    uint32_t mxcsr;
    asm volatile("fnstcw %0" : "=m"(x87));
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    EXPECT_EQ(sum, 0x1.000002p0f);
    EXPECT_EQ(x87, 0x037F);
    EXPECT_EQ(mxcsr & ~0x3Fu, 0x1F80u);
}
#endif

}  // namespace
}  // namespace listlib_test
