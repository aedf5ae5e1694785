/*
 * Asks INT31 function 0002h for selectors to real-mode segments and checks them by reading and
 * writing through them, by freeing them with FREESELECTOR and by the counts of selectors held and
 * faults. One helper makes the bare request; a second adds the checks of a success, so a test that
 * expects a refusal calls the first. The counts are compared with exact numbers, so a test needs a
 * machine that starts with no selector held.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

constexpr uint16_t kSegmentToDescriptor = 0x0002;

// ABCDh in the upper half of EAX shows that a reply writes AX alone: a refusal reads ABCD8011h.
VdmRegisters segmentToDescriptor(uint16_t segment) {
    VdmRegisters regs{};
    regs.eax = 0xABCD0000u | kSegmentToDescriptor;
    regs.ebx = segment;
    regs.flags = VDM_CARRY;  // left over from before: a success clears it
    INT31(&regs);
    return regs;
}

// Checks with EXPECT, as ASSERT cannot leave a function that returns a value; after a refusal the
// caller gets the error code from AX.
uint16_t selectorFor(uint16_t segment) {
    const VdmRegisters regs = segmentToDescriptor(segment);
    EXPECT_FALSE(regs.flags & VDM_CARRY) << std::hex << segment;
    EXPECT_EQ(regs.eax >> 16, 0xABCDu) << "the upper half of EAX is kept";
    return static_cast<uint16_t>(regs.eax);
}

class SegmentToDescriptorTest : public FreshMachine {};

TEST_F(SegmentToDescriptorTest, SelectorReachesSegmentTimesSixteenPlusOffset) {
    // The address does not wrap at 1 MB: FFFFh:0010h is FFFF0h + 10h = 100000h, and FFFFh:FFFFh is
    // 10FFEFh, the last byte of the memory.
    struct Case {
        uint16_t segment, offset;
        uint32_t linear;
    } cases[] = {
        {0x0000, 0x0000, 0x00000},
        {0x0040, 0x0013, 0x00413},
        {0xB800, 0xFFFF, 0xC7FFF},
        {0xFFFF, 0x0010, 0x100000},
        {0xFFFF, 0xFFFF, VDM_MEMORY_SIZE - 1},
    };
    uint8_t value = 0x11;
    for (const auto& c : cases) {
        const uint16_t selector = selectorFor(c.segment);
        ASSERT_NE(selector, 0);
        // A new value for each row, so that a byte left by an earlier row cannot pass for this
        // one's.
        ++value;
        ASSERT_TRUE(VdmFarWrite(selector, c.offset, &value, 1));
        uint8_t byte = 0;
        ASSERT_TRUE(VdmReadLinear(c.linear, &byte, 1));
        EXPECT_EQ(byte, value) << std::hex << c.segment << ":" << c.offset;
        byte = 0;
        EXPECT_TRUE(VdmFarRead(selector, c.offset, &byte, 1));
        EXPECT_EQ(byte, value);
        EXPECT_EQ(FREESELECTOR(selector), 0);
    }
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    EXPECT_EQ(VdmSelectorFaults(), 0u);
}

TEST_F(SegmentToDescriptorTest, EveryRequestGetsASelectorOfItsOwnUntilFreed) {
    const uint16_t first = selectorFor(0xB800);
    const uint16_t second = selectorFor(0xB800);
    EXPECT_NE(first, second);
    EXPECT_EQ(VdmSelectorsHeld(), 2u);
    EXPECT_EQ(FREESELECTOR(first), 0);
    // FREESELECTOR answers 0 when it frees, and the selector itself when it has nothing to free.
    EXPECT_EQ(FREESELECTOR(first), first) << "freed twice";
    uint8_t byte = 0;
    EXPECT_FALSE(VdmFarRead(first, 0, &byte, 1));
    EXPECT_EQ(VdmSelectorFaults(), 1u);
    EXPECT_TRUE(VdmFarRead(second, 0, &byte, 1));
    EXPECT_EQ(byte, ' ');
    EXPECT_FALSE(VdmFarRead(second, 0xFFFF, &byte, 2)) << "a run past the 64 KB limit";
    EXPECT_EQ(FREESELECTOR(second), 0);
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
}

TEST_F(SegmentToDescriptorTest, FailureSwitchRefusesTheNextRequestOnly) {
    VdmFailNextSegmentToDescriptor();
    // The bare request, since the checking helper would report the refusal as a test failure.
    const VdmRegisters refused = segmentToDescriptor(0x0040);
    EXPECT_TRUE(refused.flags & VDM_CARRY);
    EXPECT_EQ(refused.eax, 0xABCD8011u) << "descriptor unavailable";
    EXPECT_EQ(VdmSelectorsHeld(), 0u);

    const uint16_t selector = selectorFor(0x0040);
    EXPECT_NE(selector, 0);
    EXPECT_EQ(FREESELECTOR(selector), 0);
}

// A selector given out before a reset serves no access after it and is not counted, and
// its holder's late release frees it; when the table has no free entry left, the ones held
// across the reset are given out again.
TEST_F(SegmentToDescriptorTest, SelectorsHeldAcrossAResetAreOrphaned) {
    const uint16_t before = selectorFor(0xB800);
    VdmReset();
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
    uint8_t byte = 0x5A;
    EXPECT_FALSE(VdmFarWrite(before, 0, &byte, 1));
    EXPECT_EQ(FREESELECTOR(before), before) << "the reset freed it";

    std::vector<uint16_t> all;
    // The loop goes by AX alone: it ends when AX is 8011h, the code for no descriptor.
    for (uint16_t selector;
         (selector = static_cast<uint16_t>(segmentToDescriptor(0x1000).eax)) != 0x8011;)
        all.push_back(selector);
    // A descriptor table has at most 8192 entries, so more than 8000 shows that it was nearly all
    // handed out.
    ASSERT_GT(all.size(), 8000u);
    VdmReset();
    // None of the earlier selectors was freed, so as many again can be had only by reusing their
    // entries.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_FALSE(segmentToDescriptor(0x2000).flags & VDM_CARRY) << i;
    EXPECT_EQ(VdmSelectorsHeld(), all.size());
}

// A selector one thread was given can be used and freed on another, once; the thread that
// was given it is served again afterwards.
TEST_F(SegmentToDescriptorTest, ASelectorIsFreedOnAnotherThreadOnce) {
    uint16_t selector = 0;
    // This selector is overwritten below without being freed, which leaves the one still held at
    // the end.
    std::thread([&selector] { selector = selectorFor(0xB800); }).join();
    std::thread owner([&selector] {
        selector = selectorFor(0x1000);
        // Takes the selector by value; the join makes its free come before the owner's own
        // attempt.
        std::thread([selector] {
            uint8_t byte = 0;
            EXPECT_TRUE(VdmFarRead(selector, 0, &byte, 1));
            EXPECT_EQ(FREESELECTOR(selector), 0);
            EXPECT_EQ(FREESELECTOR(selector), selector) << "freed twice";
        }).join();
        EXPECT_EQ(FREESELECTOR(selector), selector) << "already freed elsewhere";
        const uint16_t again = selectorFor(0x1000);
        EXPECT_NE(again, 0);
        EXPECT_EQ(FREESELECTOR(again), 0);
    });
    owner.join();
    EXPECT_EQ(VdmSelectorsHeld(), 1u) << "the first thread's, never freed";
}

}  // namespace
