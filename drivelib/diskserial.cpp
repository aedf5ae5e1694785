#include "drivelib.h"
#include "realmodeint.h"
#include "win16.h"
#include "win16_requests.h"

VB_EXPORT VbLong VB_CALL DISKSERIAL(VbInteger drive) {
    if (DOSVERSION() < 400) return 0;  // get media ID came with DOS 4.00
    const uint32_t block = GLOBALDOSALLOC(32);
    if (block == 0) return 0;
    const uint16_t selector = block & 0xFFFF;
    const uint16_t segment = block >> 16;

    // Cleared first, so that a request that writes nothing leaves 0, never stale bytes.
    const uint8_t zeros[32] = {};
    VdmFarWrite(selector, 0, zeros, sizeof zeros);
    drivelib::REALMODEREGS regs = win16::dosGetMediaId(drive, segment);
    const bool answered =
        drivelib::REALMODEINT(win16::kDosInterrupt, &regs) && !(regs.flags & VDM_CARRY);

    uint8_t serial[4] = {};
    if (answered) VdmFarRead(selector, 2, serial, sizeof serial);
    GLOBALDOSFREE(selector);
    return static_cast<int32_t>(uint32_t{serial[0]} | uint32_t{serial[1]} << 8 |
                                uint32_t{serial[2]} << 16 | uint32_t{serial[3]} << 24);
}
