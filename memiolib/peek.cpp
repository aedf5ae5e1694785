#include "memiolib.h"
#include "segment_selector.h"
#include "win16.h"

VB_EXPORT VbInteger VB_CALL PEEK(VbInteger segment, VbInteger offset) {
    uint8_t byte = 0;
    // Without a selector there is nothing to read through: the result stays 0.
    if (const uint16_t selector = memiolib::SEGMENTSELECTOR(static_cast<uint16_t>(segment))) {
        VdmFarRead(selector, static_cast<uint16_t>(offset), &byte, 1);
        FREESELECTOR(selector);
    }
    return byte;
}
