#include "core/registers.h"
#include "dos/dos.h"
#include "dpmi/dpmi.h"

namespace vdm {
namespace {

// DPMI's error codes in AX.
constexpr uint16_t kUnsupportedFunction = 0x8001;
constexpr uint16_t kInvalidValue = 0x8021;

void refuse(VdmRegisters& regs, uint16_t code) {
    setLow16(regs.eax, code);
    regs.flags |= VDM_CARRY;
}

}  // namespace

// BL: the interrupt; CX: words to copy from the protected-mode stack, of which this machine
// has none to give; ES:DI: the real-mode call structure. The emulated machine has DOS in
// real mode and nothing else to run there.
void simulateRealModeInterrupt(VdmRegisters& regs) {
    auto* call = static_cast<VdmRealModeCall*>(regs.es_di);
    if (!call || (regs.ecx & 0xFFFF) != 0) return refuse(regs, kInvalidValue);
    if ((regs.ebx & 0xFF) != 0x21) return refuse(regs, kUnsupportedFunction);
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
