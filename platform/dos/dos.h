// DOS (INT 21h) over host folders: one function per file, dispatched by AH.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "core/registers.h"
#include "dos/far_address.h"
#include "names/dos_error.h"
#include "win16.h"
#include "win16_requests.h"

namespace vdm::dos {

using enum win16::DosFunction;

// The requests the dispatch serves, and whether each reaches the caller's memory (a name at
// DS:DX or the task's transfer area): the dispatch refuses those that come in real mode. Every
// request reads AH, clears or sets the carry flag and leaves the registers it does not write,
// below, as they came; a failure writes AX, the error, and nothing else.
struct RequestRow {
    win16::DosFunction function;
    bool callerMemory;
};
// clang-format off
inline constexpr RequestRow kRequests[] = {
    // function            caller
    {kDosGetTransferArea,  true},
    {kDosGetVersion,       false},
    {kDosGetDiskFreeSpace, false},
    {kDosSetCurrentFolder, true},
    {kDosIoctl,            false},
    {kDosFindFirst,        true},
    {kDosFindNext,         true},
};
// clang-format on
// 2Fh: ES:BX the area. 30h: AL.AH the version, BH the OEM, BL:CX the user serial. 36h: DL
// the drive; AX sectors per cluster, BX free clusters, CX bytes per sector, DX clusters.
// 3Bh: DS:DX the path. 440Dh: BL the drive, CX 0866h, the media ID written at DS:DX.
// 4Eh: CL the attributes, DS:DX the name; 4Eh and 4Fh fill the transfer area.

void request(VdmRegisters& regs, Mode mode);

// The counts of requests made, by AH, as a part of the machine.
class RequestCounts {
  public:
    static RequestCounts& instance() {
        static constinit RequestCounts counts;
        return counts;
    }
    void count(uint8_t function) { counts_[function].fetch_add(1, std::memory_order_relaxed); }
    unsigned long made(uint8_t function) const {
        return counts_[function].load(std::memory_order_relaxed);
    }
    void reset();  // none made

  private:
    constexpr RequestCounts() = default;
    std::array<std::atomic<unsigned long>, 256> counts_{};
};

// What get version reports, as a part of the machine: major in the low byte, minor in the
// high byte, AX as 30h returns it.
class ReportedVersion {
  public:
    static ReportedVersion& instance() {
        static constinit ReportedVersion version;
        return version;
    }
    uint16_t ax() const { return ax_.load(std::memory_order_relaxed); }
    void set(uint8_t major, uint8_t minor) {
        ax_.store(static_cast<uint16_t>(minor << 8 | major), std::memory_order_relaxed);
    }
    void reset();  // the default version

  private:
    constexpr ReportedVersion() = default;
    std::atomic<uint16_t> ax_{0};
};

void getDiskTransferArea(FarAddresses far);
void getVersion(VdmRegisters& regs);
void getDiskFreeSpace(VdmRegisters& regs);
void setCurrentFolder(VdmRegisters& regs, FarAddresses far);
void ioctl(VdmRegisters& regs, FarAddresses far);
void findFirst(VdmRegisters& regs, FarAddresses far);
void findNext(VdmRegisters& regs);

inline void setAx(VdmRegisters& regs, uint16_t value) {
    setLow16(regs.eax, value);
}

}  // namespace vdm::dos
