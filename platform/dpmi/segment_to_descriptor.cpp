#include "dpmi/dpmi.h"

namespace vdm {

void segmentToDescriptor(VdmRegisters& regs) {
    regs.flags |= VDM_CARRY;
}

}  // namespace vdm
