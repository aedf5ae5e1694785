/*
 * Pokes and peeks bytes at segment:offset and checks them against the machine's linear memory,
 * where the address is segment * 16 + offset. Reading through linearByte as well as PEEK keeps a
 * mistake shared by PEEK and POKE from cancelling out. The fixture also checks after each test
 * that no selector is still held.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "memiolib.h"
#include "vdm.h"

namespace {

// A failed read is reported and gives 0, and the test goes on: ASSERT_TRUE cannot be used in a
// function that returns a value.
uint8_t linearByte(uint32_t linear) {
    uint8_t byte = 0;
    EXPECT_TRUE(VdmReadLinear(linear, &byte, 1)) << std::hex << linear;
    return byte;
}

class PeekPokeTest : public FreshMachine {
  protected:
    // The count is read before the base class's TearDown, so nothing done there can hide a
    // selector left held.
    void TearDown() override {
        EXPECT_EQ(VdmSelectorsHeld(), 0u) << "every selector is freed before the call returns";
        FreshMachine::TearDown();
    }
};

// Both halves count as unsigned: -18432 is B800h, which gives B8000h. The highest address is
// FFFF0h + FFFFh = 10FFEFh, so VDM_MEMORY_SIZE must be 10FFF0h.
TEST_F(PeekPokeTest, SegmentAndOffsetAreUnsignedAndNothingWraps) {
    struct Case {
        VbInteger segment, offset;
        uint32_t linear;
    } cases[] = {
        {0x0000, 0x0000, 0x00000},     {0x1234, 0x5678, 0x179B8},
        {-18432, 0x0000, 0xB8000},      // segment B800h
        {0x0040, -1, 0x103FF},          // offset FFFFh, the last byte of the segment
        {-1, 0x0010, 0x100000},         // FFFF:0010, the first byte above 1 MB
        {-1, -1, VDM_MEMORY_SIZE - 1},  // FFFF:FFFF, the last byte
        {-32768, -32768, 0x88000},      // 8000:8000
    };
    uint8_t value = 0x40;
    for (const auto& c : cases) {
        // Each case writes its own value, 41h to 47h, so a byte left by an earlier case cannot
        // pass for this one.
        ++value;
        POKE(c.segment, c.offset, value);
        EXPECT_EQ(linearByte(c.linear), value) << std::hex << c.linear;
        EXPECT_EQ(PEEK(c.segment, c.offset), value) << std::hex << c.linear;
    }
    EXPECT_EQ(linearByte(0x00010), 0x00) << "FFFF:0010 did not wrap to 0000:0010";
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}

TEST_F(PeekPokeTest, ResultsAreZeroExtendedAndOnlyTheLowByteIsWritten) {
    struct Case {
        VbInteger value;
        uint8_t written;
    } cases[] = {{0x1234, 0x34}, {-1, 0xFF}, {0x00FF, 0xFF}, {0x0100, 0x00}, {-32768, 0x00}};
    // All cases write the same address, so the order helps: 0100h must put 00h over the FFh left
    // by the case before it, which a skipped write would not do.
    for (const auto& c : cases) {
        POKE(0x2000, 0x0010, c.value);
        EXPECT_EQ(linearByte(0x20010), c.written) << c.value;
        EXPECT_EQ(PEEK(0x2000, 0x0010), c.written) << "never negative";
        EXPECT_EQ(linearByte(0x20011), 0x00) << "one byte only";
    }
    EXPECT_EQ(PEEK(0x2000, 0x0010 - 1), 0x00);
}

// Words lie low byte first: 80h and 02h make 0280h = 640, and F8h and 03h make 03F8h.
TEST_F(PeekPokeTest, ReadsTheBootImage) {
    struct Case {
        VbInteger segment, offset, byte;
    } cases[] = {
        {0x0040, 0x0013, 0x80}, {0x0040, 0x0014, 0x02},  // 640 KB
        {0x0040, 0x0000, 0xF8}, {0x0040, 0x0001, 0x03},  // COM1 at 3F8h
        {0x0040, 0x0049, 0x03},                          // text mode 3
        {-4096, -2, 0xFC},                               // F000:FFFE, the model byte
        {-4096, -16, 0xEA},                              // F000:FFF0, JMP FAR
        {-18432, 0x0000, ' '},  {-18432, 0x0001, 0x07},  // B800:0000
    };
    for (const auto& c : cases)
        EXPECT_EQ(PEEK(c.segment, c.offset), c.byte) << std::hex << c.offset;
}

TEST_F(PeekPokeTest, NoSelectorHeldAfterAnyNumberOfCalls) {
    // 20000 rounds are more than the selector table has entries, so leaking even one selector per
    // round would use it up. The count stays below 32768, so the casts keep the value of i.
    for (int i = 0; i < 20000; ++i) {
        POKE(0x3000, static_cast<VbInteger>(i), static_cast<VbInteger>(i));
        // POKE stored just the low byte, so for i = 300 the answer is 44.
        EXPECT_EQ(PEEK(0x3000, static_cast<VbInteger>(i)), i & 0xFF);
    }
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}

// Without a selector neither function reaches memory: PEEK answers 0, POKE writes
// nothing, and no access through selector 0 is even tried (no fault is counted).
TEST_F(PeekPokeTest, WithoutASelectorNothingIsTouched) {
    struct Case {
        const char* why;
        void (*refuse)();
    } cases[] = {
        {"real mode", [] { VdmSetRealMode(1); }},
        {"DPMI refuses", [] { VdmFailNextSegmentToDescriptor(); }},
    };
    for (const auto& c : cases) {
        VdmReset();
        c.refuse();
        EXPECT_EQ(PEEK(0x0040, 0x0013), 0) << c.why;
        // Refusal is asked for again because the DPMI one covers a single request, which the PEEK
        // has used up.
        c.refuse();
        POKE(0x0040, 0x0013, 0x11);
        // Linear 413h is 0040:0013. It still holds the boot value 80h, so the 11h was not written;
        // this read needs no selector and works in real mode too.
        EXPECT_EQ(linearByte(0x413), 0x80) << c.why;
        EXPECT_EQ(VdmSelectorFaults(), 0u) << c.why;
        EXPECT_EQ(VdmSelectorsHeld(), 0u) << c.why;
    }
    VdmReset();
    VdmFailNextSegmentToDescriptor();
    EXPECT_EQ(PEEK(0x0040, 0x0013), 0);
    EXPECT_EQ(PEEK(0x0040, 0x0013), 0x80) << "only the next request was refused";
}

}  // namespace
