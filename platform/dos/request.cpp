#include <array>
#include <atomic>

#include "dos/dos.h"
#include "vdm.h"

namespace vdm::dos {
namespace {

constinit std::array<std::atomic<unsigned long>, 256> counts{};

}  // namespace

void resetRequestCounts() {
    for (auto& count : counts) count.store(0, std::memory_order_relaxed);
}

void request(VdmRegisters& regs, Mode mode) {
    const uint8_t function = (regs.eax >> 8) & 0xFF;
    counts[function].fetch_add(1, std::memory_order_relaxed);
    regs.flags &= ~VDM_CARRY;
    // Functions that take a name or the transfer area are carried out in protected mode only.
    const bool protectedMode = mode == Mode::Protected;
    switch (function) {
        case 0x2F:
            protectedMode ? getDiskTransferArea(regs) : fail(regs, kInvalidFunction);
            break;
        case 0x30:
            getVersion(regs);
            break;
        case 0x36:
            getDiskFreeSpace(regs);
            break;
        case 0x3B:
            protectedMode ? setCurrentFolder(regs) : fail(regs, kInvalidFunction);
            break;
        case 0x44:
            ioctl(regs, mode);
            break;
        case 0x4E:
            protectedMode ? findFirst(regs) : fail(regs, kInvalidFunction);
            break;
        case 0x4F:
            protectedMode ? findNext(regs) : fail(regs, kInvalidFunction);
            break;
        default:
            fail(regs, kInvalidFunction);
    }
}

}  // namespace vdm::dos

extern "C" unsigned long VdmDosRequests(unsigned function) {
    return function < 256 ? vdm::dos::counts[function].load(std::memory_order_relaxed) : 0;
}
