#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "drivelib_fixture.h"
#include "numbered.h"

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

// Tasks ask in one folder, by name and by searches they continue, while another thread
// changes it: names it never touches are always found, names never made never are, and a
// continued search finds each untouched name once.
TEST_F(ConcurrencyTest, TasksAskInAFolderThatAnotherThreadChanges) {
    constexpr int kStaying = 40;
    for (int i = 0; i < kStaying; ++i) disk.file(numbered("STAY", i, ".TXT"));
    disk.file("Kept Long Name.txt");
    disk.file("SUB/INSIDE.TXT");
    std::atomic<bool> changing{true};
    std::thread changer([&] {
        namespace fs = std::filesystem;
        std::error_code error;
        for (int round = 0; round < 300; ++round) {
            const auto churn = disk.path() / numbered("CHURN", round % 7, ".TXT");
            const auto churnLong = disk.path() / numbered("Churn Long ", round % 5, ".txt");
            if (round % 2) {
                disk.file(churn.filename().string());
                fs::rename(churnLong, disk.path() / "SUB" / churnLong.filename(), error);
            } else {
                fs::remove(churn, error);
                disk.file(churnLong.filename().string());
            }
            if (round % 3 == 0) fs::create_directory(disk.path() / "CHURNDIR", error);
            if (round % 3 == 1) fs::remove(disk.path() / "CHURNDIR", error);
        }
        changing = false;
    });
    std::vector<int> wrong(6);
    std::vector<std::thread> tasks;
    for (auto& count : wrong)
        tasks.emplace_back([&changing, &count] {
            for (int round = 0; round < 150 || changing; ++round) {
                const std::string staying = numbered("C:\\STAY", round % kStaying, ".TXT");
                count += EXIST(staying.c_str()) != -1;
                count += EXIST("C:\\kept long name.TXT") != -1;
                count += EXIST("C:\\SUB\\INSIDE.TXT") != -1;
                count += EXIST("C:\\NEVER.TXT") != 0;
                EXIST("C:\\CHURN3.TXT");
                EXIST("C:\\Churn Long 2.txt");
                int found = EXIST("C:\\STAY*.TXT") ? 1 : 0;
                while (EXIST("")) ++found;
                count += found != kStaying;
                if (round > 1000) break;
            }
        });
    changer.join();
    for (auto& task : tasks) task.join();
    for (int count : wrong) EXPECT_EQ(count, 0);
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
