#include <cstring>
#include <optional>
#include <string>

#include "drivelib_fixture.h"
#include "other_process.h"
#include "win16.h"

namespace {

// DISKSERIAL of the folder mapped as C: in a process of its own, the printer beside this
// program; none when it gives no number.
std::optional<int32_t> serialInOtherProcess(const std::filesystem::path& folder) {
    std::string command = "\"";
    command.append((thisProgram().parent_path() / VB_SERIAL_PRINTER).string())
        .append("\" \"")
        .append(folder.string())
        .append("\"");
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe takes the outer quotes off
#endif
    FILE* pipe = openPipe(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    long serial = 0;
    const bool read = std::fscanf(pipe, "%ld", &serial) == 1;
    if (closePipe(pipe) != 0 || !read) return std::nullopt;
    return static_cast<int32_t>(serial);
}

class DiskSerialTest : public DrivelibTest {
  protected:
    void expectNothingHeld() {
        EXPECT_EQ(VdmDosBlocksHeld(), 0u);
        EXPECT_EQ(VdmSelectorsHeld(), 0u);
    }
};

TEST_F(DiskSerialTest, SerialOfTheDriveAsDosGivesIt) {
    struct Case {
        uint32_t serial;
        // The serial's 32 bits are read as a signed LONG, so -1 is a genuine serial here and not
        // an error.
        int32_t result;
    } cases[] = {{0x12345678u, 0x12345678}, {0x80000001u, -2147483647}, {0xFFFFFFFFu, -1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(VdmSetVolumeSerial('C', c.serial));
        EXPECT_EQ(DISKSERIAL(3), c.result);
        EXPECT_EQ(DISKSERIAL(0), c.result);
        EXPECT_EQ(DISKSERIAL(259), c.result);
        expectNothingHeld();
    }
}

// The serial derived from the host folder is the same in every process, from run to run.
TEST_F(DiskSerialTest, DerivedSerialIsStable) {
    const int32_t serial = DISKSERIAL(3);
    EXPECT_NE(serial, 0);
    EXPECT_EQ(DISKSERIAL(3), serial);
    EXPECT_EQ(serialInOtherProcess(disk.path()), serial);
    EXPECT_EQ(serialInOtherProcess(disk.path()), serial);
}

TEST_F(DiskSerialTest, BeforeDos4NoMemoryAndNoRequest) {
    VdmSetDosVersion(3, 30);
    ASSERT_TRUE(VdmSetVolumeSerial('C', 0x1234));
    EXPECT_EQ(DISKSERIAL(3), 0);
    EXPECT_EQ(VdmDosAllocRequests(), 0u);
    EXPECT_EQ(VdmDosRequests(0x44), 0u);
    // Every request made so far was function 30h, get version: below DOS 4 the call stops there.
    EXPECT_EQ(requests(), VdmDosRequests(0x30));

    VdmSetDosVersion(4, 0);
    EXPECT_EQ(DISKSERIAL(3), 0x1234);
    EXPECT_EQ(VdmDosAllocRequests(), 1u);
    EXPECT_EQ(VdmDosRequests(0x44), 1u);
    expectNothingHeld();
}

TEST_F(DiskSerialTest, FailuresGiveZeroAndFreeTheBlock) {
    // Leave bytes where the next block will be: a failed request must not return them.
    const uint32_t stale = GLOBALDOSALLOC(32);
    const uint8_t garbage[32] = {0xDE, 0xAD, 0xBE, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF};
    ASSERT_TRUE(VdmFarWrite(stale & 0xFFFF, 0, garbage, sizeof garbage));
    GLOBALDOSFREE(stale & 0xFFFF);

    SETERRORMODE(0x8001);
    // An empty floppy, two drives that are not mapped, and a number past Z:.
    for (int16_t drive : {1, 2, 17, 30}) {
        EXPECT_EQ(DISKSERIAL(drive), 0) << drive;
        expectNothingHeld();
    }
    VdmFailNextDosAlloc();
    EXPECT_EQ(DISKSERIAL(3), 0);
    expectNothingHeld();
    // The four drives made one request each; the failed allocation ended its call before a request
    // was made.
    EXPECT_EQ(VdmDosRequests(0x44), 4u);
}

}  // namespace
