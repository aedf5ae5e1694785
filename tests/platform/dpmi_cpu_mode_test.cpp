/*
 * Sends INT2F requests with the CPU mode set either way, and checks that 1686h gets AX cleared in
 * protected mode and that the other rows get EAX back unchanged.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

// Returns all of EAX, so that a row can tell AX cleared from EAX cleared: 55551686h must give
// 55550000h.
uint32_t multiplex(uint32_t eax) {
    VdmRegisters regs{};
    regs.eax = eax;
    INT2F(&regs);
    return regs.eax;
}

class CpuModeTest : public FreshMachine {};

TEST_F(CpuModeTest, AnswersProtectedModeUnlessSetToRealMode) {
    struct Case {
        int real;
        uint32_t eax, answer;
    } cases[] = {
        {0, 0x1686, 0x0000},         {0, 0x55551686, 0x55550000}, {1, 0x1686, 0x1686},
        {1, 0x55551686, 0x55551686}, {0, 0x1600, 0x1600},  // other multiplex functions find no
                                                           // handler
    };
    for (const auto& c : cases) {
        VdmSetRealMode(c.real);
        EXPECT_EQ(multiplex(c.eax), c.answer) << std::hex << c.eax << " real " << c.real;
    }
}

}  // namespace
