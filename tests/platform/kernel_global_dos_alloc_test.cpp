/*
 * Allocates and frees blocks with GLOBALDOSALLOC and GLOBALDOSFREE, checking where they lie, how
 * far their selectors reach and which requests are refused. A result holds the block's paragraph
 * in its high word and its selector in the low word; zero is a refusal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class GlobalDosAllocTest : public FreshMachine {};

TEST_F(GlobalDosAllocTest, BlocksAreParagraphsOfConventionalMemoryWithASelector) {
    const uint32_t first = GLOBALDOSALLOC(32);
    // 17 bytes round up to two paragraphs, so a write of 4 bytes at 28 fits and one at 30 does
    // not.
    const uint32_t second = GLOBALDOSALLOC(17);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ((second >> 16) - (first >> 16), 2u);  // 32 bytes are two paragraphs
    EXPECT_LT((second >> 16) + 2, 0xA000u);
    EXPECT_EQ(VdmDosBlocksHeld(), 2u);
    EXPECT_EQ(VdmSelectorsHeld(), 2u);

    const uint8_t bytes[4] = {1, 2, 3, 4};
    uint8_t back[4] = {};
    ASSERT_TRUE(VdmFarWrite(second & 0xFFFF, 28, bytes, 4));
    ASSERT_TRUE(VdmReadLinear((second >> 16) * 16 + 28, back, 4));
    EXPECT_EQ(std::memcmp(bytes, back, 4), 0);
    EXPECT_FALSE(VdmFarWrite(second & 0xFFFF, 30, bytes, 4));  // past the block's 32 bytes

    EXPECT_EQ(GLOBALDOSFREE(first & 0xFFFF), 0);
    EXPECT_EQ(GLOBALDOSFREE(first & 0xFFFF), first & 0xFFFF);
    EXPECT_EQ(GLOBALDOSALLOC(16) >> 16, first >> 16);  // the freed room is used again
    EXPECT_EQ(VdmDosAllocRequests(), 3u);
}

TEST_F(GlobalDosAllocTest, RequestsThatCannotBeMetAnswerZero) {
    VdmFailNextDosAlloc();
    EXPECT_EQ(GLOBALDOSALLOC(32), 0u);
    EXPECT_NE(GLOBALDOSALLOC(32), 0u);  // only the next one
    EXPECT_EQ(GLOBALDOSALLOC(0), 0u);
    EXPECT_EQ(GLOBALDOSALLOC(0x100000), 0u);
    const uint32_t big = GLOBALDOSALLOC(0x80000);
    ASSERT_NE(big, 0u);
    EXPECT_EQ(GLOBALDOSALLOC(0x10000), 0u);  // what is left is less
    // The 32-byte block and the big one: a refused request leaves no block behind.
    EXPECT_EQ(VdmDosBlocksHeld(), 2u);
}

}  // namespace
