// The DPMI functions the libraries use, each in a file of its own; INT31 dispatches by AX.
#pragma once

#include "win16.h"

namespace vdm {

void segmentToDescriptor(VdmRegisters& regs);        // 0002h
void simulateRealModeInterrupt(VdmRegisters& regs);  // 0300h

void resetSegmentToDescriptor();  // its failure switch off
void resetCpuMode();              // protected mode, as INT 2Fh 1686h reports it

}  // namespace vdm
