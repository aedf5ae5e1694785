#include "segment_selector.h"

#include "win16.h"

namespace memiolib {

uint16_t SEGMENTSELECTOR(uint16_t segment) {
    VdmRegisters regs{};
    regs.eax = 0x1686;  // get CPU mode: AX = 0 in protected mode
    INT2F(&regs);
    if ((regs.eax & 0xFFFF) != 0) return 0;

    regs = VdmRegisters{};
    regs.eax = 0x0002;  // segment to descriptor
    regs.ebx = segment;
    INT31(&regs);
    return (regs.flags & VDM_CARRY) ? 0 : static_cast<uint16_t>(regs.eax);
}

}  // namespace memiolib
