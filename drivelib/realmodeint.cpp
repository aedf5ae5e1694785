/*
 * Runs a real-mode interrupt by passing the caller's registers to DPMI.
 */
#include "realmodeint.h"

#include "win16_requests.h"

namespace drivelib {

bool REALMODEINT(int16_t interrupt, REALMODEREGS* regs) {
    VdmRegisters dpmi = win16::dpmiSimulateRealModeInterrupt(static_cast<uint8_t>(interrupt), regs);
    INT31(&dpmi);
    // This carry is DPMI's own; the interrupt's is in regs->flags, which DISKSERIAL tests
    // separately.
    return !(dpmi.flags & VDM_CARRY);
}

}  // namespace drivelib
