#include <cstring>

#include "drivelib.h"

namespace {

// The longest name searched: with "*.*" appended it is still the longest path DOS takes (259).
constexpr size_t kLongestName = 256;
// Read-only and directory asked for; of these only the directory bit reaches DOS.
constexpr uint16_t kAttributes = 0x11 & (0x02 | 0x04 | 0x08 | 0x10);
constexpr uint16_t kFailCriticalErrors = 0x8001;

// A find request under the error mode that fails critical errors at once.
bool find(VdmRegisters& regs) {
    const uint16_t old = SETERRORMODE(kFailCriticalErrors);
    DOS3CALL(&regs);
    SETERRORMODE(old);
    return !(regs.flags & VDM_CARRY);
}

bool findNext() {
    VdmRegisters regs{};
    regs.eax = 0x4F00;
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

    VdmRegisters dta{};
    dta.eax = 0x2F00;
    DOS3CALL(&dta);
    const auto* found = static_cast<const VdmDiskTransferArea*>(dta.es_bx);
    if (!found) return VB_FALSE;

    bool more;
    if (length == 0) {
        // Continues the task's search, which has nothing after a volume label.
        if (found->attribute & 0x08) return VB_FALSE;
        more = findNext();
    } else {
        // A name that ends in a drive or a folder searches everything there.
        if (fileSpec[length - 1] == ':' || fileSpec[length - 1] == '\\')
            std::memcpy(fileSpec + length, "*.*", 4);
        VdmRegisters regs{};
        regs.eax = 0x4E00;
        regs.ecx = kAttributes;
        regs.ds_dx = fileSpec;
        more = find(regs);
    }
    while (more && (std::strcmp(found->name, ".") == 0 || std::strcmp(found->name, "..") == 0))
        more = findNext();
    return more ? VB_TRUE : VB_FALSE;
}
