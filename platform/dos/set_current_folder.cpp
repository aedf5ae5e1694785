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
        const auto named = folderComponent(path.last);
        if (!named) return fail(regs, kPathNotFound);
        path.folder.push_back(*named);
    }
    // Kept as DOS names, as DOS keeps a current folder: a long name as its entry's.
    std::vector<FcbName> current;
    if (!reachFolder(path.drive.folder, path.folder, &current) ||
        !setDriveCurrentFolder(path.drive.letter, std::move(current)))
        fail(regs, kPathNotFound);
}

}  // namespace vdm::dos
