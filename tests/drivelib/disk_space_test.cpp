/*
 * Checks the byte counts DISKSIZE and DISKFREE return as signed 32-bit values. Two tests set a
 * drive's geometry first and expect exact products; another takes the host folder's own figures
 * and can only check bounds. The last expects -1 and counts calls to the critical-error handler.
 */
#include <filesystem>

#include "drivelib_fixture.h"
#include "win16.h"

namespace {

using DiskSpaceTest = DrivelibTest;

TEST_F(DiskSpaceTest, BytesOfFreeAndTotalClusters) {
    struct Case {
        uint16_t bytesPerSector, sectorsPerCluster, total, free;
        // Bytes per sector * sectors per cluster * clusters, capped at 2147483647: 512 * 128 *
        // 65535 is 4294901760, so size stops at the cap.
        int32_t size, freeBytes;
    } cases[] = {
        {512, 64, 65535, 65535, 2147450880, 2147450880},  // 32 KB clusters, a positive LONG
        {512, 4, 1000, 10, 2048000, 20480},
        {512, 128, 65535, 1000, 2147483647, 65536000},  // 64 KB clusters keep their high bits
        {4096, 255, 65535, 0, 2147483647, 0},
        {512, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(
            VdmSetDriveGeometry('C', c.bytesPerSector, c.sectorsPerCluster, c.total, c.free));
        for (int16_t drive : {0, 3, 259}) {  // DOS reads the low byte: 259 is C: too
            EXPECT_EQ(DISKSIZE(drive), c.size) << c.sectorsPerCluster << " drive " << drive;
            EXPECT_EQ(DISKFREE(drive), c.freeBytes) << c.sectorsPerCluster << " drive " << drive;
        }
    }
}

TEST_F(DiskSpaceTest, DriveZeroIsTheCurrentDrive) {
    disk.folder("OTHER");
    ASSERT_TRUE(VdmMapDrive('D', (disk.path() / "OTHER").string().c_str()));
    ASSERT_TRUE(VdmSetDriveGeometry('C', 512, 1, 100, 10));
    ASSERT_TRUE(VdmSetDriveGeometry('D', 512, 2, 100, 20));
    EXPECT_EQ(DISKFREE(0), 5120);
    ASSERT_TRUE(VdmSetCurrentDrive('D'));
    // 512 * 2 * 20 on D:, where C: gave 512 * 1 * 10.
    EXPECT_EQ(DISKFREE(0), 20480);
    EXPECT_EQ(DISKSIZE(0), DISKSIZE(4));
}

TEST_F(DiskSpaceTest, HostFolderSizeFitsDosGeometry) {
    const uint64_t total = std::filesystem::space(disk.path()).capacity;
    const int32_t size = DISKSIZE(3);
    EXPECT_GT(size, 0);
    // The ceiling is 512 * 64 * 65535, so a larger host disk must be reported as smaller than it
    // is.
    EXPECT_LE(uint64_t(size), std::min<uint64_t>(total, 2147450880u));
    EXPECT_GE(DISKFREE(3), 0);
    EXPECT_LE(DISKFREE(3), size);
}

TEST_F(DiskSpaceTest, InvalidOrNotReadyDriveGivesMinusOne) {
    countCriticalErrors(VDM_CRITICAL_FAIL);
    // 258 has low byte 2, the same drive as 2; -1 has low byte 255.
    for (int16_t drive : {2, 4, 26, 27, 258, -1}) {
        EXPECT_EQ(DISKFREE(drive), -1) << drive;
        EXPECT_EQ(DISKSIZE(drive), -1) << drive;
    }
    EXPECT_EQ(calls, 0);
    // The empty floppy meets the task's error mode: the handler is asked.
    EXPECT_EQ(DISKFREE(1), -1);
    EXPECT_EQ(calls, 1);
    // Bit 0 makes critical errors fail without asking the handler, so calls stays at 1.
    SETERRORMODE(0x8001);
    EXPECT_EQ(DISKSIZE(1), -1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
