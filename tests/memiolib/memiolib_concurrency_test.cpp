#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fresh_machine.h"
#include "memiolib.h"
#include "vdm.h"

namespace {

constexpr int kThreads = 8;
constexpr int kBytesEach = 4096;
constexpr VbInteger kSegment = 0x5000;

uint8_t valueFor(int thread, int i) {
    return static_cast<uint8_t>(thread * 37 + i * 11 + 1);
}

class ConcurrencyTest : public FreshMachine {};

// Each thread pokes and peeks its own run of one segment; every write must land and no
// selector may be shared, leaked or refused on the way.
TEST_F(ConcurrencyTest, PeekAndPokeFromSeveralThreadsLoseNoWrite) {
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < kBytesEach; ++i) {
                const auto offset = static_cast<VbInteger>(t * kBytesEach + i);
                POKE(kSegment, offset, valueFor(t, i));
                if (PEEK(kSegment, offset) != valueFor(t, i)) ++mismatches;
            }
        });
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(mismatches.load(), 0);
    std::vector<uint8_t> bytes(kThreads * kBytesEach);
    ASSERT_TRUE(VdmReadLinear(uint32_t{kSegment} * 16, bytes.data(), bytes.size()));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kBytesEach; ++i)
            ASSERT_EQ(bytes[t * kBytesEach + i], valueFor(t, i)) << "thread " << t << " byte " << i;
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}

// Each thread has a selector entry of its own while it runs; thread after thread, more of
// them than the table has entries, every PEEK and POKE is still served.
TEST_F(ConcurrencyTest, ThreadsComingAndGoingNeverUseUpTheSelectors) {
    constexpr int kThreadsInTurn = 9000;  // the table has 8191 entries
    int misses = 0;
    for (int t = 0; t < kThreadsInTurn; ++t) {
        std::thread([t, &misses] {
            POKE(kSegment, static_cast<VbInteger>(t), valueFor(t, 0));
            if (PEEK(kSegment, static_cast<VbInteger>(t)) != valueFor(t, 0)) ++misses;
        }).join();
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}

}  // namespace
