#include "dos/dos.h"
#include "dos/search.h"

namespace vdm::dos {

// ES:BX: the task's own area, as a host pointer; the registers themselves hold 0.
void getDiskTransferArea(VdmRegisters& regs) {
    regs.es = 0;
    setLow16(regs.ebx, 0);
    regs.es_bx = &task().dta;
}

}  // namespace vdm::dos
