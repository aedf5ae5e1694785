#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "drivelib.h"
#include "fresh_machine.h"
#include "memiolib.h"
#include "vdm.h"
#include "win16.h"

namespace {

class ResetBesideCallsTest : public FreshMachine {};

// A reset rewrites the whole memory, which costs 8 times more under AddressSanitizer and 60
// times more under ThreadSanitizer: fewer rounds keep the test quick.
#if defined(__SANITIZE_THREAD__)
constexpr int kRounds = 4;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 8;
#else
constexpr int kRounds = 20;
#endif

// The resets of a round so far, for the calling threads to wait on. A mutex and a condition
// variable, not an atomic wait: where there is no futex (Windows), libstdc++ 12 can miss the
// wake-up of an atomic wait, and the thread waits for good.
class ResetCount {
  public:
    unsigned now() const { return count_.load(); }
    void advance() {
        {
            std::lock_guard hold(lock_);
            ++count_;
        }
        next_.notify_all();
    }
    // Returns the count once it is no longer seen.
    unsigned awaitPast(unsigned seen) {
        std::unique_lock hold(lock_);
        next_.wait(hold, [&] { return count_.load() != seen; });
        return count_.load();
    }

  private:
    std::mutex lock_;
    std::condition_variable next_;
    std::atomic<unsigned> count_{0};
};

// Resets while other threads PEEK, POKE and take DOS memory, for DISKSERIAL and directly:
// whatever each call met, once every call has returned no selector and no DOS block is held.
// A round is a fixed number of resets, each after every thread has returned from a call since
// the last; between two resets a thread makes at most its kind's number of calls, so that the
// work is bounded however long the host takes to answer DISKSERIAL.
TEST_F(ResetBesideCallsTest, LeavesNothingHeldOnceTheCallsReturn) {
    struct Caller {
        void (*call)(int i);
        unsigned perReset;  // where the call is quick, enough to go on through a reset
    };
    const Caller callers[] = {
        {[](int i) { PEEK(0x5000, static_cast<VbInteger>(i)); }, 20000},
        {[](int i) { POKE(0x6000, static_cast<VbInteger>(i), static_cast<VbInteger>(i)); }, 20000},
        {[](int) { DISKSERIAL(3); }, 4},
        // Far more often than DISKSERIAL, so that blocks are taken in every part of a reset.
        {[](int) { GLOBALDOSFREE(static_cast<uint16_t>(GLOBALDOSALLOC(16))); }, 5000},
    };
    constexpr size_t kThreads = 2 * std::size(callers);
    constexpr unsigned kResetsPerRound = 20;
    for (int round = 0; round < kRounds; ++round) {
        ResetCount resets;
        std::array<std::atomic<unsigned long>, kThreads> returned{};
        std::vector<std::thread> threads;
        for (size_t t = 0; t < kThreads; ++t)
            threads.emplace_back([&caller = callers[t / 2], &resets, &count = returned[t]] {
                for (unsigned seen = 0; seen < kResetsPerRound; seen = resets.awaitPast(seen))
                    for (unsigned n = 0; n < caller.perReset && resets.now() == seen; ++n) {
                        caller.call(static_cast<int>(count.load() & 0x7FFF));
                        ++count;
                    }
            });
        std::array<unsigned long, kThreads> seen{};
        for (unsigned reset = 0; reset < kResetsPerRound; ++reset) {
            for (size_t t = 0; t < kThreads; ++t)
                while (returned[t].load() == seen[t]) std::this_thread::yield();
            VdmReset();
            for (size_t t = 0; t < kThreads; ++t) seen[t] = returned[t].load();
            resets.advance();
        }
        for (auto& thread : threads) thread.join();
        ASSERT_EQ(VdmSelectorsHeld(), 0u) << "round " << round;
        ASSERT_EQ(VdmDosBlocksHeld(), 0u) << "round " << round;
        // The machine serves calls as ever.
        POKE(0x5000, 0, 0x5A);
        ASSERT_EQ(PEEK(0x5000, 0), 0x5A);
        ASSERT_EQ(VdmSelectorsHeld(), 0u);
    }
}

}  // namespace
