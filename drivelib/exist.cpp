#include <cstring>

#include "drivelib.h"
#include "win16.h"
#include "win16_requests.h"

namespace {

// The longest name searched: with "*.*" appended it is still the longest path DOS takes (259).
constexpr size_t kLongestName = 256;
// Folders as well as files: DOS finds files whatever their read-only and archive bits, and
// hidden and system entries only when asked for.
constexpr uint16_t kAttributes = VDM_ATTRIBUTE_DIRECTORY;
constexpr uint16_t kErrorMode = VDM_SEM_FAILCRITICALERRORS | VDM_SEM_NOOPENFILEERRORBOX;

// A find request under the error mode that fails critical errors at once.
bool find(VdmRegisters& regs) {
    const uint16_t old = SETERRORMODE(kErrorMode);
    DOS3CALL(&regs);
    SETERRORMODE(old);
    return !(regs.flags & VDM_CARRY);
}

bool findNext() {
    VdmRegisters regs = win16::dosFindNext();
    return find(regs);
}

}  // namespace

VB_EXPORT VbInteger VB_CALL EXIST(const char* name) {
    char fileSpec[kLongestName + sizeof "*.*"] = {};
    // Blanks at the end only pad the name (a fixed-length string's), so they count toward
    // no limit; a host string is at most 65535 bytes.
    size_t length = name ? strnlen(name, 65536) : 0;
    while (length > 1 && name[length - 1] == ' ') --length;
    // A longer name names no file: cut, it could name another one.
    if (length > kLongestName) return VB_FALSE;
    if (length) std::memcpy(fileSpec, name, length);

    // The task's transfer area, its error mode and its search, held through resets from the
    // first request to the last.
    const win16::TaskCall call;
    VdmRegisters dta = win16::dosGetTransferArea();
    DOS3CALL(&dta);
    const VdmDiskTransferArea* found = win16::transferAreaOf(dta);
    if (!found) return VB_FALSE;

    bool more;
    if (length == 0) {
        // Continues the task's search, which has nothing after a volume label.
        if (found->attribute & VDM_ATTRIBUTE_VOLUME_LABEL) return VB_FALSE;
        more = findNext();
    } else {
        // A drive alone searches everything in its current folder. A name that ends in "\"
        // names the folder itself, as Windows reads it; the DOS searches a root so.
        if (fileSpec[length - 1] == ':') std::memcpy(fileSpec + length, "*.*", 4);
        VdmRegisters regs = win16::dosFindFirst(fileSpec, kAttributes);
        more = find(regs);
    }
    while (more && (std::strcmp(found->name, ".") == 0 || std::strcmp(found->name, "..") == 0))
        more = findNext();
    return more ? VB_TRUE : VB_FALSE;
}
