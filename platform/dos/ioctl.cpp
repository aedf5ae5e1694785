/*
 * Answers one IOCTL request, the generic block call for a drive's media ID, and fails the others
 * as an invalid function.
 */
#include <cstring>

#include "core/host_facts.h"
#include "dos/dos.h"
#include "dos/drives.h"
#include "dos/media_id.h"

namespace vdm::dos {
namespace {

void getMediaId(VdmRegisters& regs, FarAddresses far) {
    auto drive = driveNumbered(static_cast<uint8_t>(regs.ebx));
    if (!drive) return fail(regs, kInvalidDrive);
    // The wait may replace drive with what the table holds now, so its fields are read only
    // afterwards.
    if (awaitReady(*drive) != Access::Ready) return fail(regs, kFailedCriticalError);
    MediaId record{};
    // The host's own setting wins, then the volume's serial; with neither, the zeroed record
    // leaves 0.
    if (drive->serial) {
        record.serial = *drive->serial;
    } else if (const auto volume = hostVolume(*drive->folder)) {
        record.serial = volume->serial;
    }
    const auto label = volumeLabel(*drive);
    // Both sources are exactly 11 bytes long, and the field takes no NUL.
    std::memcpy(record.label, label ? label->data() : "NO NAME    ", 11);
    std::memcpy(record.file_system, "FAT16   ", 8);
    if (!far.write(FarPair::DsDx, &record, sizeof record)) fail(regs, kInvalidFunction);
}

}  // namespace

void ioctl(VdmRegisters& regs, FarAddresses far) {
    const bool genericBlock = (regs.eax & 0xFF) == win16::kIoctlGenericBlock;
    if (genericBlock && (regs.ecx & 0xFFFF) == win16::kGenericGetMediaId)
        return getMediaId(regs, far);
    fail(regs, kInvalidFunction);
}

}  // namespace vdm::dos
