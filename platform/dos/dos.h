// DOS (INT 21h) over host folders: one function per file, dispatched by AH.
#pragma once

#include <cstdint>

#include "core/registers.h"
#include "win16.h"

namespace vdm::dos {

// The codes DOS leaves in AX with the carry flag set.
enum Error : uint16_t {
    kInvalidFunction = 0x01,
    kFileNotFound = 0x02,  // also a malformed name
    kPathNotFound = 0x03,
    kInvalidDrive = 0x0F,
    kNoMoreFiles = 0x12,
    kFailedCriticalError = 0x53,  // the critical-error handler answered fail
};

// How the request's far addresses reach memory: in protected mode a name or transfer area
// travels as a host pointer and a buffer as a selector; in real mode all are segment:offset.
enum class Mode { Protected, Real };

void request(VdmRegisters& regs, Mode mode);
void resetRequestCounts();  // the counts of requests made, by AH
void resetVersion();        // what get version reports

void getVersion(VdmRegisters& regs);           // 30h
void getDiskFreeSpace(VdmRegisters& regs);     // 36h
void getDiskTransferArea(VdmRegisters& regs);  // 2Fh
void setCurrentFolder(VdmRegisters& regs);     // 3Bh
void ioctl(VdmRegisters& regs, Mode mode);     // 44h
void findFirst(VdmRegisters& regs);            // 4Eh
void findNext(VdmRegisters& regs);             // 4Fh

inline void fail(VdmRegisters& regs, uint16_t error) {
    setLow16(regs.eax, error);
    regs.flags |= VDM_CARRY;
}

inline void setAx(VdmRegisters& regs, uint16_t value) {
    setLow16(regs.eax, value);
}

}  // namespace vdm::dos
