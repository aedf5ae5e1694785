/*
 * Reads an I/O port; the cast turns port -1 into 65535.
 */
#include "memiolib.h"
#include "win16.h"

VB_EXPORT VbInteger VB_CALL INP(VbInteger port) {
    return VdmPortIn(static_cast<uint16_t>(port));
}
