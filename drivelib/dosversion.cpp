/*
 * Asks DOS for its version and packs it into one comparable integer.
 */
#include "drivelib.h"
#include "win16.h"
#include "win16_requests.h"

VB_EXPORT VbInteger VB_CALL DOSVERSION(void) {
    VdmRegisters regs = win16::dosGetVersion();
    DOS3CALL(&regs);
    // The major number is in the low byte: 6 and 22 give 622.
    const uint8_t major = regs.eax & 0xFF;
    const uint8_t minor = (regs.eax >> 8) & 0xFF;
    return static_cast<int16_t>(major * 100 + minor);  // at most 25755
}
