#include <algorithm>

#include "dos/dos.h"
#include "host/host_facts.h"
#include "names/drives.h"

namespace vdm::dos {
namespace {

// The host's sizes in a geometry DOS can report: 512-byte sectors, the smallest cluster of up
// to 64 sectors that keeps the count within 16 bits; a larger disk shows 65535 clusters.
Geometry geometryFor(uint64_t total, uint64_t free) {
    constexpr uint64_t kSector = 512;
    uint64_t sectors = 1;
    while (sectors < 64 && total / (kSector * sectors) > 0xFFFF) sectors *= 2;
    const uint64_t cluster = kSector * sectors;
    const uint64_t clusters = std::min<uint64_t>(total / cluster, 0xFFFF);
    return {static_cast<uint16_t>(kSector), static_cast<uint16_t>(sectors),
            static_cast<uint16_t>(clusters),
            static_cast<uint16_t>(std::min<uint64_t>(free / cluster, clusters))};
}

}  // namespace

void getDiskFreeSpace(VdmRegisters& regs) {
    auto drive = DriveTable::instance().numbered(static_cast<uint8_t>(regs.edx));
    if (!drive || awaitReady(*drive) != kNoError) return setAx(regs, 0xFFFF);
    Geometry geometry;
    if (drive->geometry) {
        geometry = *drive->geometry;
    } else {
        const auto space = hostSpace(*drive->hostFolder);
        if (!space) return setAx(regs, 0xFFFF);
        geometry = geometryFor(space->capacity, space->available);
    }
    setAx(regs, geometry.sectorsPerCluster);
    setLow16(regs.ebx, geometry.freeClusters);
    setLow16(regs.ecx, geometry.bytesPerSector);
    setLow16(regs.edx, geometry.totalClusters);
}

}  // namespace vdm::dos
