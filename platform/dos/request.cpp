#include <array>

#include "dos/dos.h"
#include "vbguard.h"
#include "vdm.h"
#include "win16_requests.h"

namespace vdm::dos {
namespace {

// Which functions reach the caller's own memory, by AH: in real mode they have none to reach.
constexpr auto kReachesCaller = [] {
    // A function without a row in kRequests stays false and so passes the mode check.
    std::array<bool, 256> reaches{};
    for (const auto& row : kRequests) reaches[row.function] = row.callerMemory;
    return reaches;
}();

void serve(VdmRegisters& regs, Mode mode) {
    const uint8_t function = (regs.eax >> 8) & 0xFF;
    RequestCounts::instance().count(function);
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
    for (auto& count : counts_) count.store(0, std::memory_order_relaxed);
}

// Out of line: inlined into INT31 (for 0300h) it would widen INT31's frame, which every
// 0002h request, a PEEK's or a POKE's, then pays for.
[[gnu::noinline]] void request(VdmRegisters& regs, Mode mode) {
    const win16::TaskCall call;  // one request sees one state of its task
    vb::guarded([&] { fail(regs, kInsufficientMemory); }, [&] { serve(regs, mode); });
}

}  // namespace vdm::dos

extern "C" unsigned long VdmDosRequests(unsigned function) {
    return function < 256 ? vdm::dos::RequestCounts::instance().made(static_cast<uint8_t>(function))
                          : 0;
}
