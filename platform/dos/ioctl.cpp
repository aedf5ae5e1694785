/*
 * Serves one generic block request, the media ID query, and refuses other subfunctions with
 * kInvalidFunction. The record is built locally and written to DS:DX last, so a failure leaves the
 * caller's buffer untouched.
 */
#include <cstring>

#include "dos/dos.h"
#include "dos/media_id.h"
#include "host/host_facts.h"
#include "names/drives.h"

namespace vdm::dos {
namespace {

void getMediaId(VdmRegisters& regs, FarAddresses far) {
    // The cast keeps BL alone, so whatever BH holds does not matter.
    auto drive = DriveTable::instance().numbered(static_cast<uint8_t>(regs.ebx));
    if (!drive) return fail(regs, kInvalidDrive);
    if (awaitReady(*drive) != kNoError) return fail(regs, kFailedCriticalError);
    // One question to the host serves both the serial and the label: on Windows each one
    // opens the volume.
    const auto volume =
        drive->serial && drive->labelSet ? std::nullopt : hostVolume(*drive->hostFolder);
    MediaId record{};
    // A serial set on the drive wins over the host's; with neither it is 0.
    record.serial = drive->serial.value_or(volume ? volume->serial : 0);
    const auto label = volumeLabel(*drive, volume);
    std::memcpy(record.label, label ? label->data() : "NO NAME    ", 11);
    std::memcpy(record.fileSystem, "FAT16   ", 8);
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
