#include "dos/dos.h"
#include "dpmi/dpmi.h"

namespace vdm {

// BL: the interrupt; CX: words to copy from the protected-mode stack, of which this machine
// has none to give; ES:DI: the real-mode call structure. The emulated machine has DOS in
// real mode and nothing else to run there.
void simulateRealModeInterrupt(VdmRegisters& regs) {
    auto* call = dos::FarAddresses(regs, dos::Mode::Protected)
                     .structure<VdmRealModeCall>(dos::FarPair::EsDi);
    if (!call || (regs.ecx & 0xFFFF) != 0) return fail(regs, DpmiError::kInvalidValue);
    if ((regs.ebx & 0xFF) != win16::kDosInterrupt)
        return fail(regs, DpmiError::kUnsupportedFunction);
    VdmRegisters real{};
    real.eax = call->eax;
    real.ebx = call->ebx;
    real.ecx = call->ecx;
    real.edx = call->edx;
    real.esi = call->esi;
    real.edi = call->edi;
    real.ds = call->ds;
    real.es = call->es;
    real.flags = call->flags;
    dos::request(real, dos::Mode::Real);
    call->eax = real.eax;
    call->ebx = real.ebx;
    call->ecx = real.ecx;
    call->edx = real.edx;
    call->esi = real.esi;
    call->edi = real.edi;
    call->ds = real.ds;
    call->es = real.es;
    call->flags = real.flags;
    regs.flags &= ~VDM_CARRY;
}

}  // namespace vdm
