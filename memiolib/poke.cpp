#include "memiolib.h"
#include "segment_selector.h"
#include "win16.h"

VB_EXPORT void VB_CALL POKE(VbInteger segment, VbInteger offset, VbInteger value) {
    const auto byte = static_cast<uint8_t>(value);  // the low 8 bits
    // Without a selector nothing is written.
    if (const uint16_t selector = memiolib::SEGMENTSELECTOR(static_cast<uint16_t>(segment))) {
        VdmFarWrite(selector, static_cast<uint16_t>(offset), &byte, 1);
        FREESELECTOR(selector);
    }
}
