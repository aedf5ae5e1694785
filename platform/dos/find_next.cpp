#include <cstring>

#include "dos/dos.h"
#include "names/search.h"

namespace vdm::dos {

void findNext(VdmRegisters& regs) {
    Task& task = dos::task();
    SearchRecord record;
    std::memcpy(&record, task.dta.reserved, sizeof record);
    // A record of no search, of an ended one or of one replaced since matches nothing more.
    if (record.drive == 0 || record.search == 0 || record.search != task.search.serial ||
        !handOutNext(task, record, nullptr))
        fail(regs, kNoMoreFiles);
}

}  // namespace vdm::dos
