#include "dos/dos.h"
#include "names/search.h"

namespace vdm::dos {

// ES:BX: the task's own area.
void getDiskTransferArea(FarAddresses far) {
    far.answer(FarPair::EsBx, &task().dta);
}

}  // namespace vdm::dos
