#include "core/registers.h"
#include "dpmi/dpmi.h"

extern "C" void INT31(VdmRegisters* regs) {
    if (!regs) return;
    switch (regs->eax & 0xFFFF) {
        case 0x0002:
            vdm::segmentToDescriptor(*regs);
            break;
        case 0x0300:
            vdm::simulateRealModeInterrupt(*regs);
            break;
        default:  // 8001h: unsupported function
            vdm::setLow16(regs->eax, 0x8001);
            regs->flags |= VDM_CARRY;
    }
}
