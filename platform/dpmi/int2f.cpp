// The multiplex interrupt. Of its functions only 1686h (get CPU mode) is answered, as
// Windows' DPMI host answers it; every other request finds no handler and returns as it came.
#include "dpmi/int2f.h"

#include "core/registers.h"
#include "vdm.h"
#include "win16.h"
#include "win16_requests.h"

constinit vdm::CpuMode vdm::CpuMode::mode_;

extern "C" void INT2F(VdmRegisters* regs) {
    if (!regs) return;
    // In real mode no handler claims 1686h, so AX comes back unchanged (not 0).
    if ((regs->eax & 0xFFFF) == win16::kGetCpuMode && !vdm::CpuMode::instance().real())
        vdm::setLow16(regs->eax, 0);
}

extern "C" void VdmSetRealMode(int real) {
    vdm::CpuMode::instance().setReal(real != 0);
}
