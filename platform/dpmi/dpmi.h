// The DPMI functions the libraries use, each in a file of its own; INT31 dispatches by AX.
#pragma once

#include "win16.h"

namespace vdm {

void segmentToDescriptor(VdmRegisters& regs);        // 0002h
void simulateRealModeInterrupt(VdmRegisters& regs);  // 0300h
void resetSegmentToDescriptor();                     // 0002h's failure switch off

}  // namespace vdm
