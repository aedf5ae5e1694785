/*
 * Probes the edges of the emulated memory: far accesses through selectors nobody allocated, linear
 * accesses around the last byte, and what a reset clears. Each test begins with a reset.
 */
#include <gtest/gtest.h>

#include "vdm.h"
#include "win16.h"

namespace {

class DescriptorTableTest : public ::testing::Test {
  protected:
    void SetUp() override { VdmReset(); }
};

TEST_F(DescriptorTableTest, SelectorZeroAndUnknownSelectorsAreRefusedAndCounted) {
    uint8_t byte = 0x5A;
    struct Case {
        uint16_t selector;
    } cases[] = {{0}, {7}, {0x1234}, {0xFFFF}};
    unsigned long faults = VdmSelectorFaults();
    for (const auto& c : cases) {
        EXPECT_FALSE(VdmFarRead(c.selector, 0, &byte, 1)) << c.selector;
        EXPECT_FALSE(VdmFarWrite(c.selector, 0, &byte, 1)) << c.selector;
        // FREESELECTOR reports failure by returning the selector it was given, and success by
        // returning 0.
        EXPECT_EQ(FREESELECTOR(c.selector), c.selector) << c.selector;
    }
    EXPECT_EQ(byte, 0x5A);
    // Each of the 4 selectors adds two faults, one for the read and one for the write, so 8 in
    // all; the failed FREESELECTOR calls add none.
    EXPECT_EQ(VdmSelectorFaults(), faults + 2 * std::size(cases));
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
}

TEST_F(DescriptorTableTest, ResetClearsMemoryOutsideTheBootImage) {
    const uint8_t marker = 0xA5;
    ASSERT_TRUE(VdmWriteLinear(0x50000, &marker, 1));
    VdmReset();
    uint8_t byte = 0xFF;
    ASSERT_TRUE(VdmReadLinear(0x50000, &byte, 1));
    EXPECT_EQ(byte, 0);
}

TEST_F(DescriptorTableTest, LinearAccessStopsAtTheEndOfMemory) {
    uint8_t bytes[2] = {1, 2};
    EXPECT_TRUE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 1));
    // The first byte is inside memory but the second is not, so the length is checked along with
    // the start.
    EXPECT_FALSE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 2));
    EXPECT_FALSE(VdmReadLinear(VDM_MEMORY_SIZE, bytes, 1));
}

}  // namespace
