// The multiplex interrupt. Of its functions only 1686h (get CPU mode) is answered, as
// Windows' DPMI host answers it; every other request finds no handler and returns as it came.
#include "dpmi/int2f.h"

#include <atomic>

#include "core/registers.h"
#include "vdm.h"
#include "win16.h"
#include "win16_requests.h"

namespace {

constinit std::atomic<bool> realMode{false};

}  // namespace

void vdm::resetCpuMode() {
    realMode.store(false, std::memory_order_relaxed);
}

extern "C" void INT2F(VdmRegisters* regs) {
    if (!regs) return;
    // In real mode no handler claims 1686h, so AX comes back unchanged (not 0).
    if ((regs->eax & 0xFFFF) == win16::kGetCpuMode && !realMode.load(std::memory_order_relaxed))
        vdm::setLow16(regs->eax, 0);
}

extern "C" void VdmSetRealMode(int real) {
    realMode.store(real != 0, std::memory_order_relaxed);
}
