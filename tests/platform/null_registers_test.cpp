#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class NullRegistersTest : public FreshMachine {};

// A request without a register set has nothing to read or answer into: it returns and
// leaves the machine as it was.
TEST_F(NullRegistersTest, EveryRequestIgnoresANullRegisterSet) {
    struct Case {
        const char* name;
        void(VB_CALL* request)(VdmRegisters*);
    } cases[] = {{"DOS3CALL", DOS3CALL}, {"INT2F", INT2F}, {"INT31", INT31}};
    for (const auto& c : cases) {
        VdmFailNextSegmentToDescriptor();
        c.request(nullptr);
        EXPECT_EQ(VdmSelectorsHeld(), 0u) << c.name;
        EXPECT_EQ(VdmSelectorFaults(), 0u) << c.name;
        EXPECT_EQ(VdmDosBlocksHeld(), 0u) << c.name;
        for (unsigned function = 0; function < 0x100; ++function)
            EXPECT_EQ(VdmDosRequests(function), 0u) << c.name << " " << std::hex << function;

        // The failure switch is still armed: no request consumed it.
        VdmRegisters regs{};
        regs.eax = 0x0002;
        regs.ebx = 0xB800;
        INT31(&regs);
        EXPECT_TRUE(regs.flags & VDM_CARRY) << c.name;
    }
}

}  // namespace
