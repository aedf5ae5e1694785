/*
 * Checks that far accesses through selectors never handed out fail, leave the caller's buffer
 * alone and are counted as faults.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class DescriptorTableTest : public FreshMachine {};

TEST_F(DescriptorTableTest, SelectorZeroAndUnknownSelectorsAreRefusedAndCounted) {
    uint8_t byte = 0x5A;
    struct Case {
        uint16_t selector;
    } cases[] = {{0}, {7}, {0x1234}, {0xFFFF}};
    unsigned long faults = VdmSelectorFaults();
    for (const auto& c : cases) {
        EXPECT_FALSE(VdmFarRead(c.selector, 0, &byte, 1)) << c.selector;
        EXPECT_FALSE(VdmFarWrite(c.selector, 0, &byte, 1)) << c.selector;
        EXPECT_EQ(FREESELECTOR(c.selector), c.selector) << c.selector;
    }
    EXPECT_EQ(byte, 0x5A);
    // Each selector adds two faults, one for the read and one for the write; the refused
    // FREESELECTOR adds none.
    EXPECT_EQ(VdmSelectorFaults(), faults + 2 * std::size(cases));
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
}

}  // namespace
