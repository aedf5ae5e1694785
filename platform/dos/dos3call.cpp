/*
 * Hands non-null registers to the DOS dispatch as a protected-mode request.
 */
#include "dos/dos.h"
#include "win16.h"

extern "C" void DOS3CALL(VdmRegisters* regs) {
    if (regs) vdm::dos::request(*regs, vdm::dos::Mode::Protected);
}
