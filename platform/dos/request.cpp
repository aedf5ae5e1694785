#include <array>
#include <atomic>

#include "dos/dos.h"
#include "vbguard.h"
#include "vdm.h"
#include "win16_requests.h"

namespace vdm::dos {
namespace {

constinit std::array<std::atomic<unsigned long>, 256> counts{};

// Which functions reach the caller's own memory, by AH: in real mode they have none to reach.
constexpr auto kReachesCaller = [] {
    std::array<bool, 256> reaches{};
    for (const auto& row : kRequests) reaches[row.function] = row.callerMemory;
    return reaches;
}();

void serve(VdmRegisters& regs, Mode mode) {
    const uint8_t function = (regs.eax >> 8) & 0xFF;
    counts[function].fetch_add(1, std::memory_order_relaxed);
    regs.flags &= ~VDM_CARRY;
    const FarAddresses far(regs, mode);
    if (!far.reachCaller() && kReachesCaller[function]) return fail(regs, kInvalidFunction);
    switch (function) {
        case kDosGetTransferArea:
            return getDiskTransferArea(far);
        case kDosGetVersion:
            return getVersion(regs);
        case kDosGetDiskFreeSpace:
            return getDiskFreeSpace(regs);
        case kDosSetCurrentFolder:
            return setCurrentFolder(regs, far);
        case kDosIoctl:
            return ioctl(regs, far);
        case kDosFindFirst:
            return findFirst(regs, far);
        case kDosFindNext:
            return findNext(regs);
        default:
            fail(regs, kInvalidFunction);
    }
}

}  // namespace

void RequestCounts::reset() {
    for (auto& count : counts) count.store(0, std::memory_order_relaxed);
}

void request(VdmRegisters& regs, Mode mode) {
    const win16::TaskCall call;  // one request sees one state of its task
    vb::guarded([&] { fail(regs, kInsufficientMemory); }, [&] { serve(regs, mode); });
}

}  // namespace vdm::dos

extern "C" unsigned long VdmDosRequests(unsigned function) {
    return function < 256 ? vdm::dos::counts[function].load(std::memory_order_relaxed) : 0;
}
