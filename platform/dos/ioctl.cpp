#include <cstring>

#include "core/host_facts.h"
#include "dos/dos.h"
#include "dos/drives.h"
#include "dos/media_id.h"
#include "machine/descriptor_table.h"
#include "machine/memory.h"

namespace vdm::dos {
namespace {

// DS:DX as the mode reads it; real mode wraps within the segment as the processor does.
bool writeAtDsDx(const VdmRegisters& regs, Mode mode, const void* bytes, size_t count) {
    const auto offset = static_cast<uint16_t>(regs.edx);
    if (mode == Mode::Protected)
        return DescriptorTable::instance().write(regs.ds, offset, bytes, count);
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
        Memory::instance().write(uint32_t{regs.ds} * 16 + ((offset + i) & 0xFFFF), in[i]);
    return true;
}

void getMediaId(VdmRegisters& regs, Mode mode) {
    auto drive = driveNumbered(static_cast<uint8_t>(regs.ebx));
    if (!drive) return fail(regs, kInvalidDrive);
    if (awaitReady(*drive) != Access::Ready) return fail(regs, kFailedCriticalError);
    MediaId record{};
    if (drive->serial) {
        record.serial = *drive->serial;
    } else if (const auto volume = hostVolume(*drive->folder)) {
        record.serial = volume->serial;
    }
    const auto label = volumeLabel(*drive);
    std::memcpy(record.label, label ? label->data() : "NO NAME    ", 11);
    std::memcpy(record.file_system, "FAT16   ", 8);
    if (!writeAtDsDx(regs, mode, &record, sizeof record)) fail(regs, kInvalidFunction);
}

}  // namespace

void ioctl(VdmRegisters& regs, Mode mode) {
    const bool genericBlock = (regs.eax & 0xFF) == 0x0D;
    if (genericBlock && (regs.ecx & 0xFFFF) == 0x0866) return getMediaId(regs, mode);
    fail(regs, kInvalidFunction);
}

}  // namespace vdm::dos
