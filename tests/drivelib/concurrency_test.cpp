#include <atomic>
#include <thread>
#include <vector>

#include "drivelib_fixture.h"

namespace {

using ConcurrencyTest = DrivelibTest;

// Tasks on several threads search, ask for space and serials while the host relabels the
// drive: each task's search stays its own and every block is given back.
TEST_F(ConcurrencyTest, TasksSearchAndAllocateSideBySide) {
    for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"}) disk.file(name);
    ASSERT_TRUE(VdmSetVolumeSerial('C', 0x1234));
    std::vector<int> found(4);
    std::vector<std::thread> tasks;
    for (auto& count : found)
        tasks.emplace_back([&count] {
            for (int round = 0; round < 50; ++round) {
                count += EXIST("C:\\*.TXT") ? 1 : 0;
                while (EXIST("")) ++count;
                count += DISKSERIAL(3) == 0x1234 && DISKFREE(3) >= 0 ? 0 : 1000;
            }
        });
    for (int round = 0; round < 50; ++round) VdmSetVolumeLabel('C', round % 2 ? "ODD" : nullptr);
    for (auto& task : tasks) task.join();
    for (int count : found) EXPECT_EQ(count, 150);
    EXPECT_EQ(VdmDosBlocksHeld(), 0u);
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
}

// Resets beside tasks asking the empty floppy: a reset between EXIST's setting of the error
// mode and its search leaves the call's mode in force, so no search ever reaches the
// critical-error handler (which each reset takes away again, and the test puts back).
TEST_F(ConcurrencyTest, ResetsBesideExistNeverPrompt) {
    constexpr int kCalls = 50000;
    static std::atomic<int> prompts;
    prompts = 0;
    const auto count = [](char, void*) {
        prompts.fetch_add(1, std::memory_order_relaxed);
        return VDM_CRITICAL_FAIL;
    };
    VdmSetCriticalErrorHandler(count, nullptr);
    const char* const names[] = {"A:\\README.TXT", "A:", "A:\\*.*", "A:README"};
    std::atomic<int> running{std::size(names)}, found{0};
    std::vector<std::thread> tasks;
    for (const char* name : names)
        tasks.emplace_back([&, name] {
            for (int i = 0; i < kCalls; ++i) found += EXIST(name) ? 1 : 0;
            --running;
        });
    for (int resets = 0; running > 0; ++resets) {
        VdmReset();
        VdmSetCriticalErrorHandler(count, nullptr);
    }
    for (auto& task : tasks) task.join();
    EXPECT_EQ(prompts.load(), 0);
    EXPECT_EQ(found.load(), 0);
}

}  // namespace
