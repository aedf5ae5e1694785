#include "core/host_facts.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/host_folder.h"

namespace vdm::dos {

void setCurrentFolder(VdmRegisters& regs, FarAddresses far) {
    const char* name = far.name(FarPair::DsDx);
    DosPath path;
    if (const Error error = parsePath(name, path)) return fail(regs, error);
    // The last component is a folder too; "X:" or "\" alone names the root.
    if (path.last == "..") {
        if (path.folder.empty()) return fail(regs, kPathNotFound);
        path.folder.pop_back();
    } else if (!path.last.empty() && path.last != ".") {
        const auto named = folderComponent(path.last);
        if (!named) return fail(regs, kPathNotFound);
        path.folder.push_back(*named);
    }
    // Kept as DOS names, as DOS keeps a current folder (a long name as its entry's); the
    // host's own drives keep their current folders where the host keeps them.
    std::vector<FcbName> current;
    const auto reached = reachFolder(path.drive.folder, path.folder, &current);
    const bool set =
        reached &&
        (path.drive.host_drive ? setHostDriveFolder(path.drive.letter, *reached->folder)
                               : setDriveCurrentFolder(path.drive.letter, std::move(current)));
    if (!set) fail(regs, kPathNotFound);
}

}  // namespace vdm::dos
