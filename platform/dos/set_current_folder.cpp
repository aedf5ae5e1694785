#include "core/host_facts.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/host_folder.h"

namespace vdm::dos {

void setCurrentFolder(VdmRegisters& regs, FarAddresses far) {
    const char* name = far.name(FarPair::DsDx);
    DosPath path;
    if (const uint16_t error = parsePath(name, path)) return fail(regs, error);
    // The last component is a folder too; "X:" or "\" alone names the root.
    if (path.last == "..") {
        if (path.folder.empty()) return fail(regs, kPathNotFound);
        path.folder.pop_back();
    } else if (!path.last.empty() && path.last != ".") {
        const auto fixed = parseComponent(path.last, false);
        if (!fixed) return fail(regs, kPathNotFound);
        path.folder.push_back(*fixed);
    }
    FolderListing scratch;
    const HostFolder folder = openFolder(*path.drive.folder, path.folder, scratch);
    // The host's own drives keep their current folders where the host keeps them.
    const bool set =
        folder &&
        (path.drive.host_drive ? setHostDriveFolder(path.drive.letter, folder)
                               : setDriveCurrentFolder(path.drive.letter, std::move(path.folder)));
    if (!set) fail(regs, kPathNotFound);
}

}  // namespace vdm::dos
