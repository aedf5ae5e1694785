// DPMI 0002h: a selector for a real-mode segment, base segment x 16 and a 64 KB limit.
// Unlike a DPMI host, which hands out one shared selector per segment that is never freed,
// each request gets a selector of its own that FREESELECTOR gives back.
#include <atomic>

#include "core/registers.h"
#include "core/reset.h"
#include "dpmi/dpmi.h"
#include "machine/descriptor_table.h"
#include "vdm.h"

namespace vdm {
namespace {

std::atomic<bool> failNext{false};

const ResetHook hook(0, [] { failNext.store(false, std::memory_order_relaxed); });

// The load first keeps the common path free of a write to the shared flag.
bool takeFailure() {
    return failNext.load(std::memory_order_relaxed) &&
           failNext.exchange(false, std::memory_order_relaxed);
}

}  // namespace

// Flattened: the descriptor table's path for the thread's own entry inlines into INT31.
[[gnu::flatten]] void segmentToDescriptor(VdmRegisters& regs) {
    const uint32_t base = (regs.ebx & 0xFFFF) << 4;
    const auto selector =
        takeFailure() ? std::nullopt : DescriptorTable::instance().allocate(base, 0xFFFF);
    if (!selector) return fail(regs, DpmiError::kDescriptorUnavailable);
    setLow16(regs.eax, *selector);
    regs.flags &= ~VDM_CARRY;
}

}  // namespace vdm

extern "C" void VdmFailNextSegmentToDescriptor(void) {
    vdm::failNext.store(true, std::memory_order_relaxed);
}
