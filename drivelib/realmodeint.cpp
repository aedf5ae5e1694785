#include "drivelib.h"

namespace drivelib {

bool REALMODEINT(int16_t interrupt, REALMODEREGS* regs) {
    VdmRegisters dpmi{};
    dpmi.ebx = interrupt & 0xFF;  // BH = 0: no flags
    dpmi.ecx = 0;                 // no words from the protected-mode stack
    dpmi.es_di = regs;
    dpmi.eax = 0x0300;
    INT31(&dpmi);
    return !(dpmi.flags & VDM_CARRY);
}

}  // namespace drivelib
