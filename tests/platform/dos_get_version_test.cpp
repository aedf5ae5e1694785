/*
 * Checks the version that DOS function 30h answers, by default and after the host sets another.
 */
#include <gtest/gtest.h>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class GetVersionTest : public FreshMachine {};

TEST_F(GetVersionTest, VersionIsSixTwentyTwoUnlessTheHostSetsAnother) {
    // AL holds the major version and AH the minor: 3.30 gives 0x1E03. The order matters: 256.1 is
    // refused and leaves the 4.0 set before it.
    struct Case {
        unsigned major, minor;
        uint16_t ax;
    } cases[] = {{6, 22, 0x1606}, {3, 30, 0x1E03}, {4, 0, 0x0004}, {256, 1, 0x0004}};
    VdmRegisters regs{};
    regs.eax = 0x3000;
    DOS3CALL(&regs);
    EXPECT_EQ(regs.eax & 0xFFFF, 0x1606u);
    for (const auto& c : cases) {
        VdmSetDosVersion(c.major, c.minor);
        regs.eax = 0x3000;
        DOS3CALL(&regs);
        EXPECT_EQ(regs.eax & 0xFFFF, c.ax) << c.major << "." << c.minor;
    }
}

}  // namespace
