// The step PEEK and POKE share: a selector for a real-mode segment, asked for afresh at
// every call and freed by the caller before it returns. Inline, since it is most of what a
// PEEK costs.
#pragma once

#include <cstdint>

#include "win16.h"
#include "win16_requests.h"

namespace memiolib {

// 0 when none is obtained: the machine is in real mode, or DPMI refuses.
inline uint16_t SEGMENTSELECTOR(uint16_t segment) {
    VdmRegisters mode = win16::getCpuMode();
    INT2F(&mode);
    if ((mode.eax & 0xFFFF) != 0) return 0;  // real mode

    // A register set of its own, built in place: one assigned over the first would be built
    // aside and copied, and the copy's wide loads would wait for the narrow stores to drain.
    VdmRegisters regs = win16::dpmiSegmentToDescriptor(segment);
    INT31(&regs);
    return (regs.flags & VDM_CARRY) ? 0 : static_cast<uint16_t>(regs.eax);
}

}  // namespace memiolib
