// DPMI 0002h: a selector for a real-mode segment, base segment x 16 and a 64 KB limit.
// Unlike a DPMI host, which hands out one shared selector per segment that is never freed,
// each request gets a selector of its own that FREESELECTOR gives back.
#include "core/registers.h"
#include "dpmi/dpmi.h"
#include "machine/descriptor_table.h"
#include "vdm.h"

namespace vdm {

// Flattened: the descriptor table's path for the thread's own entry inlines into INT31.
[[gnu::flatten]] void segmentToDescriptor(VdmRegisters& regs) {
    const uint32_t base = (regs.ebx & 0xFFFF) << 4;
    const uint16_t selector = SegmentSelectors::instance().failsThisRequest()
                                  ? 0
                                  : DescriptorTable::instance().allocate(base, 0xFFFF);
    if (!selector) return fail(regs, DpmiError::kDescriptorUnavailable);
    setLow16(regs.eax, selector);
    regs.flags &= ~VDM_CARRY;
}

}  // namespace vdm

extern "C" void VdmFailNextSegmentToDescriptor(void) {
    vdm::SegmentSelectors::instance().failNext();
}
