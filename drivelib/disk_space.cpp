#include <algorithm>
#include <cstdint>

#include "disk_space.h"
#include "win16.h"
#include "win16_requests.h"

namespace drivelib {

int32_t diskBytes(int16_t drive, ClusterCount which) {
    VdmRegisters regs = win16::dosGetDiskFreeSpace(drive);
    DOS3CALL(&regs);
    const uint16_t sectorsPerCluster = regs.eax & 0xFFFF;
    if (sectorsPerCluster == 0xFFFF || (regs.flags & VDM_CARRY)) return -1;
    // A cluster of 64 KB or more keeps its high bits, and the count stops at the largest
    // LONG, so a drive never reports a negative size.
    const uint32_t bytesPerCluster = uint32_t{sectorsPerCluster} * (regs.ecx & 0xFFFF);
    const uint16_t clusters = which == ClusterCount::kFree ? regs.ebx & 0xFFFF : regs.edx & 0xFFFF;
    return static_cast<int32_t>(
        std::min<uint64_t>(uint64_t{bytesPerCluster} * clusters, INT32_MAX));
}

}  // namespace drivelib
