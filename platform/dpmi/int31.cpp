/*
 * Passes the caller's registers to one DPMI handler, which writes its results back into them.
 */
#include "dpmi/dpmi.h"

extern "C" void INT31(VdmRegisters* regs) {
    if (!regs) return;
    switch (regs->eax & 0xFFFF) {
        case win16::kDpmiSegmentToDescriptor:
            vdm::segmentToDescriptor(*regs);
            break;
        case win16::kDpmiSimulateRealModeInterrupt:
            vdm::simulateRealModeInterrupt(*regs);
            break;
        // An unknown function returns with carry set and 8001h in AX.
        default:
            vdm::fail(*regs, vdm::DpmiError::kUnsupportedFunction);
    }
}
