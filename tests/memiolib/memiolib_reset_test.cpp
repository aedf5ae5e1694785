#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "drivelib.h"
#include "fresh_machine.h"
#include "memiolib.h"
#include "vdm.h"

namespace {

class ResetBesideCallsTest : public FreshMachine {};

// Resets while other threads PEEK, POKE and take DOS memory for DISKSERIAL: whatever each
// call met, once every call has returned no selector and no DOS block is held.
TEST_F(ResetBesideCallsTest, LeavesNothingHeldOnceTheCallsReturn) {
    using Call = void (*)(int i);
    const Call calls[] = {
        [](int i) { PEEK(0x5000, static_cast<VbInteger>(i)); },
        [](int i) { POKE(0x6000, static_cast<VbInteger>(i), static_cast<VbInteger>(i)); },
        [](int) { DISKSERIAL(3); },
    };
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> go{false};
        std::atomic<size_t> finished{0};
        std::vector<std::thread> threads;
        for (const Call call : calls)
            for (int copy = 0; copy < 2; ++copy)
                threads.emplace_back([call, &go, &finished] {
                    while (!go.load()) std::this_thread::yield();
                    for (int i = 0; i < 2000; ++i) call(i);
                    ++finished;
                });
        go = true;
        while (finished.load() < threads.size()) {
            VdmReset();
            std::this_thread::yield();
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
