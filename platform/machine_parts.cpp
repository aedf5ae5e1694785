// The machine's parts in the one order they start and reset. The list runs once while
// libvdm loads, so every part begins in the state VdmReset puts it back into. What it
// reaches is either constant-initialised or constructed on first use, so it may run before
// any other file's initialisers; it opens no host file or folder, so a Windows DLL may run
// it while it loads.
#include "core/task_local.h"
#include "dos/dos.h"
#include "dpmi/dpmi.h"
#include "dpmi/int2f.h"
#include "kernel/critical_error.h"
#include "kernel/global_dos_alloc.h"
#include "machine/descriptor_table.h"
#include "machine/memory.h"
#include "names/drives.h"
#include "names/kept_listings.h"
#include "names/search.h"
#include "ports/port_bus.h"
#include "vbguard.h"
#include "vdm.h"

namespace vdm {
namespace {

// Every part, from the hardware up to DOS, each an object that holds its state (its failure
// switch among it) and is put back to its start by its reset. The order matters twice, as
// noted beside the parts it holds for.
void resetMachine() {
    Memory::instance().reset();
    // Before the DOS blocks, whose reset orphans only the selectors taken since.
    DescriptorTable::instance().reset();
    PortBus::instance().reset();
    // Before the searches, whose reset then frees the calling task's search (and the
    // folder it holds open) at once.
    TaskStates::instance().reset();
    CpuMode::instance().reset();
    SegmentSelectors::instance().reset();
    DosBlocks::instance().reset();
    CriticalErrorHandler::instance().reset();
    dos::DriveTable::instance().reset();
    dos::ReportedVersion::instance().reset();
    dos::RequestCounts::instance().reset();
    dos::Searches::instance().reset();
    dos::KeptListings::instance().reset();
}

// Nothing thrown reaches the host, nor the loader while libvdm loads.
void reset() {
    vb::guarded(resetMachine);
}

const bool started = (reset(), true);

}  // namespace
}  // namespace vdm

extern "C" void VdmReset(void) {
    vdm::reset();
}
