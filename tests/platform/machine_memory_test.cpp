/*
 * Checks that a linear access must fit in memory whole: at the last byte, one byte passes and two
 * are refused.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"

namespace {

class MemoryTest : public FreshMachine {};

TEST_F(MemoryTest, LinearAccessStopsAtTheEndOfMemory) {
    uint8_t bytes[2] = {1, 2};
    EXPECT_TRUE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 1));
    EXPECT_FALSE(VdmWriteLinear(VDM_MEMORY_SIZE - 1, bytes, 2));
    EXPECT_FALSE(VdmReadLinear(VDM_MEMORY_SIZE, bytes, 1));
}

}  // namespace
