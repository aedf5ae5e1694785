/*
 * Writes the value's low 8 bits to a port: 257 sends 1.
 */
#include "memiolib.h"
#include "win16.h"

VB_EXPORT void VB_CALL OUT(VbInteger port, VbInteger value) {
    VdmPortOut(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
}
