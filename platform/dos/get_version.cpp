/*
 * Answers the DOS version request from one shared reported version, which the exported setter can
 * change.
 */
#include "dos/dos.h"
#include "vdm.h"

namespace vdm::dos {

void ReportedVersion::reset() {
    set(6, 22);
}

void getVersion(VdmRegisters& regs) {
    setAx(regs, ReportedVersion::instance().ax());
    setLow16(regs.ebx, 0xFF00);  // BH: OEM Microsoft, BL:CX no user serial
    setLow16(regs.ecx, 0);
}

}  // namespace vdm::dos

extern "C" void VdmSetDosVersion(unsigned major, unsigned minor) {
    // Checked before the casts, which would cut 256 to 0.
    if (major > 255 || minor > 255) return;
    vdm::dos::ReportedVersion::instance().set(static_cast<uint8_t>(major),
                                              static_cast<uint8_t>(minor));
}
