#include "dpmi/dpmi.h"

namespace vdm {

void simulateRealModeInterrupt(VdmRegisters& regs) {
    regs.flags |= VDM_CARRY;
}

}  // namespace vdm
