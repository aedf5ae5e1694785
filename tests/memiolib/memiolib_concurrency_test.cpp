#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <thread>
#include <vector>

#include "drivelib.h"
#include "fresh_machine.h"
#include "memiolib.h"
#include "vdm.h"
#include "win16.h"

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

// Threads that stay alive, each after a call of its own, until the test lets them go. Small
// stacks keep thousands of them cheap, also under the sanitizers; the threads meet the test
// only through two counters, so that ThreadSanitizer's clocks stay one thread wide.
class LiveThreads {
  public:
    ~LiveThreads() {
        released_.store(true, std::memory_order_release);
        released_.notify_all();
        for (pthread_t thread : threads_) pthread_join(thread, nullptr);
    }
    // Starts a thread that makes the call and then waits; false when none can be started.
    bool start(void (*call)()) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 256 * 1024);
        Start* start = new Start{this, call};
        pthread_t thread;
        const bool started = pthread_create(&thread, &attributes, run, start) == 0;
        pthread_attr_destroy(&attributes);
        if (!started) {
            delete start;
            return false;
        }
        threads_.push_back(thread);
        return true;
    }
    // Returns once every thread started has made its call.
    void awaitCalls() {
        for (size_t called; (called = called_.load(std::memory_order_relaxed)) < threads_.size();)
            called_.wait(called, std::memory_order_relaxed);
    }

  private:
    struct Start {
        LiveThreads* threads;
        void (*call)();
    };
    static void* run(void* argument) {
        const Start start = *static_cast<Start*>(argument);
        delete static_cast<Start*>(argument);
        start.call();
        start.threads->called_.fetch_add(1, std::memory_order_relaxed);
        start.threads->called_.notify_one();
        start.threads->released_.wait(false, std::memory_order_acquire);
        return nullptr;
    }

    std::vector<pthread_t> threads_;
    std::atomic<size_t> called_{0};
    std::atomic<bool> released_{false};
};

constexpr VbInteger kBiosSegment = static_cast<VbInteger>(0xF000);
constexpr VbInteger kModelByte = static_cast<VbInteger>(0xFFFE);
constexpr VbInteger kModelFC = 0xFC;

// More live threads than the table has entries, each after one PEEK, or under
// ThreadSanitizer (which keeps fewer than 8192 threads alive) as many as it takes beside DOS
// blocks held from the start: none of the threads uses an entry up for good, so each of them
// and a thread that comes after them are served in full. (Windows has no own entries.)
#if defined(__SANITIZE_THREAD__)
constexpr int kLiveThreads = 2000;
#else
constexpr int kLiveThreads = 8300;
#endif
constexpr int kHeldBlocks = 8300 - kLiveThreads;  // the table has 8191 entries

#ifndef _WIN32
TEST_F(ConcurrencyTest, ThreadsThatStayAliveNeverUseUpTheSelectors) {
    const int32_t serial = DISKSERIAL(3);
    ASSERT_NE(serial, 0);
    std::vector<uint16_t> blocks;
    for (int b = 0; b < kHeldBlocks; ++b) {
        blocks.push_back(GLOBALDOSALLOC(16) & 0xFFFF);
        ASSERT_NE(blocks.back(), 0) << "block " << b;
    }
    static std::atomic<int> misread;
    misread = 0;
    {
        LiveThreads live;
        for (int t = 0; t < kLiveThreads; ++t)
            ASSERT_TRUE(live.start([] {
                if (PEEK(kBiosSegment, kModelByte) != kModelFC)
                    misread.fetch_add(1, std::memory_order_relaxed);
            })) << "thread "
                << t << " could not start";
        live.awaitCalls();
        EXPECT_EQ(VdmSelectorsHeld(), static_cast<unsigned>(kHeldBlocks));

        std::thread([serial] {
            EXPECT_EQ(PEEK(kBiosSegment, kModelByte), kModelFC);
            POKE(kSegment, 0, 0x5A);
            EXPECT_EQ(PEEK(kSegment, 0), 0x5A);
            EXPECT_EQ(DISKSERIAL(3), serial);
            const uint32_t block = GLOBALDOSALLOC(32);
            EXPECT_NE(block, 0u);
            EXPECT_EQ(GLOBALDOSFREE(block & 0xFFFF), 0);
        }).join();
    }
    EXPECT_EQ(misread.load(), 0);
    for (uint16_t block : blocks) EXPECT_EQ(GLOBALDOSFREE(block), 0);
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}
#endif

}  // namespace
