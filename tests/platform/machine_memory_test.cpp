/*
 * Checks that a reset zeroes ordinary memory and that linear accesses are bounded by
 * VDM_MEMORY_SIZE.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"

namespace {

class MemoryTest : public FreshMachine {};

TEST_F(MemoryTest, ResetClearsMemoryOutsideTheBootImage) {
    const uint8_t marker = 0xA5;
    ASSERT_TRUE(VdmWriteLinear(0x50000, &marker, 1));
    VdmReset();
    uint8_t byte = 0xFF;
    ASSERT_TRUE(VdmReadLinear(0x50000, &byte, 1));
    EXPECT_EQ(byte, 0);
}

TEST_F(MemoryTest, LinearAccessStopsAtTheEndOfMemory) {
    uint8_t bytes[2] = {1, 2};
    EXPECT_TRUE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 1));
    // The first byte would fit, but an access that runs past the end is refused.
    EXPECT_FALSE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 2));
    EXPECT_FALSE(VdmReadLinear(VDM_MEMORY_SIZE, bytes, 1));
}

}  // namespace
