/*
 * Checks the devices a fresh machine has on its ports: the parallel port at 378h-37Ah and the
 * serial scratch register at 3FFh. Each test reads the start values first, then writes and reads
 * back.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class StandardDevicesTest : public FreshMachine {};

TEST_F(StandardDevicesTest, ParallelPortLatchesDataAndControlAndReportsReady) {
    EXPECT_EQ(VdmPortIn(0x0378), 0x00);
    EXPECT_EQ(VdmPortIn(0x0379), 0xDF) << "not busy, selected, no error, paper present";
    EXPECT_EQ(VdmPortIn(0x037A), 0xEC) << "init released, printer selected";
    struct Case {
        uint16_t port;
        uint8_t written, read;
    } cases[] = {
        {0x0378, 0x5A, 0x5A}, {0x0378, 0xFF, 0xFF}, {0x037A, 0x01, 0xE1},
        {0x037A, 0xFF, 0xFF}, {0x0379, 0x00, 0xDF},  // the status is the printer's
    };
    // The control port's top three bits read as ones whatever was written: 01h comes back as 01h |
    // E0h = E1h.
    for (const auto& c : cases) {
        VdmPortOut(c.port, c.written);
        EXPECT_EQ(VdmPortIn(c.port), c.read) << std::hex << c.port << " " << int{c.written};
    }
}

TEST_F(StandardDevicesTest, SerialScratchRegisterReadsBack) {
    EXPECT_EQ(VdmPortIn(0x03FF), 0x00);
    // 55h and AAh together set and clear each bit.
    for (uint8_t value : {0x55, 0xAA, 0x00, 0xFF}) {
        VdmPortOut(0x03FF, value);
        EXPECT_EQ(VdmPortIn(0x03FF), value);
    }
}

}  // namespace
