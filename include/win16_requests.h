// The DOS, DPMI and multiplex requests the libraries make, by name: each builder returns
// the register set its request starts with, for DOS3CALL, INT31, INT2F or (a real-mode
// call structure) DPMI's simulated interrupt. The caller still makes the request and reads
// the registers and the carry flag it leaves. Inline: a PEEK is mostly its requests. And the
// bracket that holds the task's state through a run of requests.
#pragma once

#include <cstdint>

#include "win16.h"

namespace win16 {

// INT 21h functions, in AH.
enum DosFunction : uint8_t {
    kDosGetTransferArea = 0x2F,
    kDosGetVersion = 0x30,
    kDosGetDiskFreeSpace = 0x36,
    kDosSetCurrentFolder = 0x3B,
    kDosIoctl = 0x44,
    kDosFindFirst = 0x4E,
    kDosFindNext = 0x4F,
};

// IOCTL (44h): AL = 0Dh, a generic request for a block device; CX = 0866h, of a disk
// drive: get media ID.
constexpr uint8_t kIoctlGenericBlock = 0x0D;
constexpr uint16_t kGenericGetMediaId = 0x0866;

// INT 31h functions, in AX.
enum DpmiFunction : uint16_t {
    kDpmiSegmentToDescriptor = 0x0002,
    kDpmiSimulateRealModeInterrupt = 0x0300,
};

// INT 2Fh functions, in AX.
enum MultiplexFunction : uint16_t {
    kGetCpuMode = 0x1686,  // AX = 0 in protected mode
};

constexpr uint8_t kDosInterrupt = 0x21;

// AH = the function, AL = 0, everything else 0.
inline VdmRegisters dosRequest(DosFunction function) {
    VdmRegisters regs{};
    regs.eax = uint32_t{function} << 8;
    return regs;
}

// ES:BX: the task's transfer area (read it with transferAreaOf).
inline VdmRegisters dosGetTransferArea() {
    return dosRequest(kDosGetTransferArea);
}

// AL: major, AH: minor.
inline VdmRegisters dosGetVersion() {
    return dosRequest(kDosGetVersion);
}

// DL: 0 the current drive, 1 A:, ...; AX: sectors per cluster (FFFFh: no such drive),
// BX: free clusters, CX: bytes per sector, DX: total clusters.
inline VdmRegisters dosGetDiskFreeSpace(int16_t drive) {
    VdmRegisters regs = dosRequest(kDosGetDiskFreeSpace);
    regs.edx = static_cast<uint16_t>(drive);
    return regs;
}

// CX: the search attributes; DS:DX: the name, NUL-terminated. The first match goes into
// the task's transfer area.
inline VdmRegisters dosFindFirst(const char* name, uint16_t attributes) {
    VdmRegisters regs = dosRequest(kDosFindFirst);
    regs.ecx = attributes;
    regs.ds_dx = name;
    return regs;
}

// The next match of the search recorded in the task's transfer area.
inline VdmRegisters dosFindNext() {
    return dosRequest(kDosFindNext);
}

// The transfer area that get transfer area (2Fh) answered in ES:BX.
inline const VdmDiskTransferArea* transferAreaOf(const VdmRegisters& answer) {
    return static_cast<const VdmDiskTransferArea*>(answer.es_bx);
}

// Real mode: BL: the drive (0 the current one, 1 A:, ...); DS:DX: the segment of the
// buffer that the media ID record is written into, at offset 0.
inline VdmRealModeCall dosGetMediaId(int16_t drive, uint16_t segment) {
    VdmRealModeCall call{};
    call.eax = uint32_t{kDosIoctl} << 8 | kIoctlGenericBlock;
    call.ebx = static_cast<uint32_t>(int32_t{drive});
    call.ecx = kGenericGetMediaId;
    call.edx = 0;
    call.ds = segment;
    return call;
}

// BX: the real-mode segment; AX: a selector for it, 64 KB from segment x 16.
inline VdmRegisters dpmiSegmentToDescriptor(uint16_t segment) {
    VdmRegisters regs{};
    regs.eax = kDpmiSegmentToDescriptor;
    regs.ebx = segment;
    return regs;
}

// BL: the interrupt, BH = 0: no flags; CX = 0: no words from the protected-mode stack;
// ES:DI: the call structure, which holds the registers the interrupt left afterwards.
inline VdmRegisters dpmiSimulateRealModeInterrupt(uint8_t interrupt, VdmRealModeCall* call) {
    VdmRegisters regs{};
    regs.eax = kDpmiSimulateRealModeInterrupt;
    regs.ebx = interrupt;
    regs.ecx = 0;
    regs.es_di = call;
    return regs;
}

inline VdmRegisters getCpuMode() {
    VdmRegisters regs{};
    regs.eax = kGetCpuMode;
    return regs;
}

// One call of the calling task from construction to destruction (VdmBeginTaskCall): its
// requests all see the task's transfer area, error mode and search as the call began with them.
class TaskCall {
  public:
    TaskCall() { VdmBeginTaskCall(); }
    ~TaskCall() { VdmEndTaskCall(); }
    TaskCall(const TaskCall&) = delete;
    TaskCall& operator=(const TaskCall&) = delete;
};

}  // namespace win16
