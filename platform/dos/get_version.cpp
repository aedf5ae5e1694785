#include <atomic>

#include "dos/dos.h"
#include "vdm.h"

namespace vdm::dos {
namespace {

// Major in the low byte, minor in the high byte: AX as 30h returns it.
constexpr uint16_t kDefaultVersion = 22 << 8 | 6;
constinit std::atomic<uint16_t> version{0};

}  // namespace

void ReportedVersion::reset() {
    version.store(kDefaultVersion);
}

void getVersion(VdmRegisters& regs) {
    setAx(regs, version.load());
    setLow16(regs.ebx, 0xFF00);  // BH: OEM Microsoft, BL:CX no user serial
    setLow16(regs.ecx, 0);
}

}  // namespace vdm::dos

extern "C" void VdmSetDosVersion(unsigned major, unsigned minor) {
    if (major > 255 || minor > 255) return;
    vdm::dos::version.store(static_cast<uint16_t>(minor << 8 | major));
}
