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

}  // namespace
