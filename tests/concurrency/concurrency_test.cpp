// Eight host threads at once, each with its own reference host, arrays and DOS searches,
// calling all four libraries: each thread's answers are those it gives running alone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host_script.h"
#include "temp_folder.h"

namespace concurrency_test {
namespace {

// Under a sanitizer, and on Windows builds that run under Wine, every call costs many times
// more: fewer rounds keep the test quick.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
constexpr int kRounds = 40;
#else
constexpr int kRounds = 1000;
#endif

// Holds the threads until all have arrived. A mutex and a condition variable, not std::latch:
// where there is no futex (Windows), libstdc++ 12 wakes an atomic wait without holding the
// waiter's mutex, so a thread can miss the wake-up and wait for good.
class StartGate {
  public:
    explicit StartGate(int count) : waiting_(count) {}
    void arriveAndWait() {
        std::unique_lock hold(lock_);
        if (--waiting_ == 0)
            open_.notify_all();
        else
            open_.wait(hold, [&] { return waiting_ == 0; });
    }

  private:
    std::mutex lock_;
    std::condition_variable open_;
    int waiting_;
};

TEST(Concurrency, EightHostsAnswerAsEachDoesAlone) {
    TempFolder disk;
    prepareMachine(disk.str());

    std::vector<Result> alone(kThreads), together(kThreads);
    for (int t = 0; t < kThreads; ++t) alone[t] = runScript(t, kRounds);

    StartGate start(kThreads);
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arriveAndWait();
            together[t] = runScript(t, kRounds);
        });
    }
    threads.clear();  // joins

    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(alone[t].wrongSearches, 0u) << "thread " << t;
        EXPECT_EQ(together[t].wrongSearches, 0u) << "thread " << t;
        EXPECT_EQ(together[t].digest, alone[t].digest) << "thread " << t;
    }
}

}  // namespace
}  // namespace concurrency_test
