#include "dos/dos.h"
#include "host/host_facts.h"
#include "names/dos_path.h"
#include "names/reach_folder.h"

namespace vdm::dos {

void setCurrentFolder(VdmRegisters& regs, FarAddresses far) {
    const char* name = far.name(FarPair::DsDx);
    DosPath path;
    if (const Error error = parsePath(name, path)) return fail(regs, error);
    // The last component is a folder too, where the path does not name one itself already;
    // a share has no letter of the DOS's to set a folder of.
    if (!path.last.empty()) {
        const auto named = folderComponent(path.last);
        if (!named) return fail(regs, kPathNotFound);
        path.folders.push_back(*named);
    }
    // Kept as DOS names, as DOS keeps a current folder (a long name as its entry's); the
    // host's own drives keep their current folders where the host keeps them.
    std::vector<FcbName> folders;
    const auto reached = reachFolder(path.drive.hostFolder, path.folders, &folders);
    const bool set =
        reached && path.drive.letter &&
        (path.drive.hostDrive()
             ? setHostDriveFolder(path.drive.letter, *reached->hostFolder)
             : DriveTable::instance().setCurrentFolders(path.drive.letter, std::move(folders)));
    if (!set) fail(regs, kPathNotFound);
}

}  // namespace vdm::dos
