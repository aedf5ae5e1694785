/*
 * Sends INT 21h through DPMI function 0300h and checks the answers in the real-mode call structure
 * and in linear memory. simulate reports only whether DPMI accepted the request, while the DOS
 * outcome is read separately from the carry flag and AX of the call structure. The tests start
 * from the request mediaIdCall prepares, with C: mapped to a temporary folder before each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fresh_machine.h"
#include "temp_folder.h"
#include "vdm.h"
#include "win16.h"

namespace {

// DPMI 0300h carries out INT 21h in real mode with DS:DX a real-mode address.
class RealModeInterruptTest : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    }
    // A DOS error still returns true here and shows up as carry in call.flags, so callers check
    // both. words goes into CX, the count of stack words to copy to the real-mode side.
    static bool simulate(uint8_t interrupt, VdmRealModeCall& call, uint16_t words = 0) {
        VdmRegisters regs{};
        regs.eax = 0x0300;
        regs.ebx = interrupt;
        regs.ecx = words;
        regs.es_di = &call;
        INT31(&regs);
        return !(regs.flags & VDM_CARRY);
    }
    // DX stays zero, so unless the caller sets it the record goes to segment:0000; segment 0x2000
    // gives linear 0x20000.
    static VdmRealModeCall mediaIdCall(uint8_t drive, uint16_t segment) {
        VdmRealModeCall call{};
        call.eax = 0x440D;
        call.ebx = drive;
        call.ecx = 0x0866;
        call.ds = segment;
        return call;
    }
    TempFolder disk;
};

TEST_F(RealModeInterruptTest, MediaIdIsWrittenAtDsDx) {
    ASSERT_TRUE(VdmSetVolumeSerial('C', 0x80000001u));
    ASSERT_TRUE(VdmSetVolumeLabel('C', "data"));
    VdmRealModeCall call = mediaIdCall(3, 0x2000);
    // DS:DX is 2000:0010, or 0x2000 * 16 + 0x10 = 0x20010 linear.
    call.edx = 0x10;
    ASSERT_TRUE(simulate(0x21, call));
    EXPECT_EQ(call.flags & VDM_CARRY, 0);
    uint8_t record[0x19];
    ASSERT_TRUE(VdmReadLinear(0x20010, record, sizeof record));
    EXPECT_EQ(record[0] | record[1], 0);
    // The serial is stored low byte first. The top byte is widened to unsigned before the shift,
    // because 0x80 << 24 does not fit a signed int.
    EXPECT_EQ(record[2] | record[3] << 8 | record[4] << 16 | uint32_t{record[5]} << 24,
              0x80000001u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 6), 11), "DATA       ");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 0x11), 8), "FAT16   ");
}

TEST_F(RealModeInterruptTest, DerivedSerialIsStableAndDrive0IsTheCurrentDrive) {
    uint32_t serials[2];
    // Drive 0 means the current drive and 3 means C:, so both must derive the same serial.
    for (uint8_t drive : {0, 3}) {
        VdmRealModeCall call = mediaIdCall(drive, 0x2000);
        ASSERT_TRUE(simulate(0x21, call));
        ASSERT_TRUE(VdmReadLinear(0x20002, &serials[drive ? 1 : 0], 4));
    }
    EXPECT_EQ(serials[0], serials[1]);
}

TEST_F(RealModeInterruptTest, FailuresSetCarryAndWriteNothing) {
    const uint8_t marker[0x19] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // The last row names a drive that works, so it fails for its CX alone; the other rows fail for
    // their drive number.
    struct Case {
        uint8_t drive;
        uint16_t cx;
        uint16_t error;
    } cases[] = {{1, 0x0866, 0x53}, {17, 0x0866, 0x0F}, {30, 0x0866, 0x0F}, {3, 0x0846, 0x01}};
    for (const auto& c : cases) {
        ASSERT_TRUE(VdmWriteLinear(0x20000, marker, sizeof marker));
        VdmRealModeCall call = mediaIdCall(c.drive, 0x2000);
        call.ecx = c.cx;
        ASSERT_TRUE(simulate(0x21, call));
        EXPECT_EQ(call.flags & VDM_CARRY, VDM_CARRY) << int{c.drive};
        EXPECT_EQ(call.eax & 0xFFFF, c.error) << int{c.drive};
        uint8_t after[0x19];
        ASSERT_TRUE(VdmReadLinear(0x20000, after, sizeof after));
        EXPECT_EQ(std::memcmp(after, marker, sizeof after), 0) << int{c.drive};
    }
}

TEST_F(RealModeInterruptTest, DpmiRefusesWhatItCannotCarryOut) {
    VdmRealModeCall call = mediaIdCall(3, 0x2000);
    EXPECT_FALSE(simulate(0x13, call));
    EXPECT_FALSE(simulate(0x21, call, 2));
    VdmRegisters regs{};
    regs.eax = 0x0300;
    regs.ebx = 0x21;
    INT31(&regs);  // no call structure
    EXPECT_EQ(regs.flags & VDM_CARRY, VDM_CARRY);
    VdmRealModeCall version{};
    version.eax = 0x3000;
    ASSERT_TRUE(simulate(0x21, version));
    EXPECT_EQ(version.eax & 0xFFFF, 0x1606u);
    VdmRealModeCall find{};
    find.eax = 0x4E00;  // names travel only in protected mode here
    ASSERT_TRUE(simulate(0x21, find));
    EXPECT_EQ(find.flags & VDM_CARRY, VDM_CARRY);
}

}  // namespace
