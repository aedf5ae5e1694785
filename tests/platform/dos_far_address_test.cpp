// A far address names the same memory whichever mode the request comes in: selector:offset
// from DOS3CALL, segment:offset through DPMI 0300h. Only the edge differs: a selector stops
// at its 64 KB limit, a real-mode offset wraps within the segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "temp_folder.h"
#include "vdm.h"
#include "win16.h"
#include "win16_requests.h"

namespace {

constexpr uint16_t kSegment = 0x2000;
constexpr size_t kRecord = 0x19;  // the media ID record

using Memory = std::array<uint8_t, 0x20000>;  // the segment and the one after it

class FarAddressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VdmReset();
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
        ASSERT_TRUE(VdmSetVolumeSerial('C', 0x12345678u));
    }
    void TearDown() override { VdmReset(); }

    static Memory memory() {
        Memory bytes;
        EXPECT_TRUE(VdmReadLinear(kSegment * 16, bytes.data(), bytes.size()));
        return bytes;
    }
    static void clear() {
        static const Memory zeros{};
        ASSERT_TRUE(VdmWriteLinear(kSegment * 16, zeros.data(), zeros.size()));
    }

    // Get media ID of C: with DS:DX = a selector for the segment : offset.
    static bool protectedMode(uint16_t offset) {
        VdmRegisters selector = win16::dpmiSegmentToDescriptor(kSegment);
        INT31(&selector);
        EXPECT_FALSE(selector.flags & VDM_CARRY);
        VdmRegisters regs{};
        regs.eax = 0x440D;
        regs.ebx = 3;
        regs.ecx = 0x0866;
        regs.ds = static_cast<uint16_t>(selector.eax);
        regs.edx = offset;
        DOS3CALL(&regs);
        FREESELECTOR(static_cast<uint16_t>(selector.eax));
        return !(regs.flags & VDM_CARRY);
    }
    // The same with DS:DX = segment:offset in real mode.
    static bool realMode(uint16_t offset) {
        VdmRealModeCall call = win16::dosGetMediaId(3, kSegment);
        call.edx = offset;
        VdmRegisters regs = win16::dpmiSimulateRealModeInterrupt(win16::kDosInterrupt, &call);
        INT31(&regs);
        EXPECT_FALSE(regs.flags & VDM_CARRY);
        return !(call.flags & VDM_CARRY);
    }

    TempFolder disk;
};

TEST_F(FarAddressTest, BothModesReachTheSameMemory) {
    struct Case {
        uint16_t offset;
        bool protectedWrites;  // false: the run passes the selector's limit
        uint32_t tail;         // bytes of the record that wrap to offset 0 in real mode
    } cases[] = {{0x0000, true, 0},
                 {0x0123, true, 0},
                 {0x10000 - kRecord, true, 0},
                 {0xFFF0, false, kRecord - 0x10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        clear();
        EXPECT_EQ(protectedMode(c.offset), c.protectedWrites);
        const Memory byProtected = memory();
        clear();
        EXPECT_TRUE(realMode(c.offset));
        const Memory byReal = memory();

        // The serial at offset 2 of the record, in the segment whichever way it wrapped.
        uint8_t serial[4];
        for (int i = 0; i < 4; ++i) serial[i] = byReal[(c.offset + 2 + i) & 0xFFFF];
        EXPECT_EQ(serial[0] | serial[1] << 8 | serial[2] << 16 | uint32_t{serial[3]} << 24,
                  0x12345678u);
        EXPECT_TRUE(std::all_of(byReal.begin() + 0x10000, byReal.end(), [](uint8_t b) {
            return b == 0;
        })) << "real mode left the segment";
        if (c.protectedWrites) {
            EXPECT_EQ(byProtected, byReal);
        } else {
            EXPECT_EQ(byProtected, Memory{}) << "a refused run writes nothing";
            EXPECT_NE(byReal[c.tail - 1], 0) << "the record's last byte wraps to the start";
        }
    }
}

}  // namespace
