// The 16-bit halves of the 32-bit registers (AX of EAX, BX of EBX, ...), as requests
// answer in them.
#pragma once

#include <cstdint>

namespace vdm {

// Sets the low half and keeps the high one, in one 32-bit store. The compiler would narrow
// the store to 16 bits, and a caller that reads the whole register back at once then waits
// for the narrow store to drain (the store cannot be forwarded to the wider load).
inline void setLow16(uint32_t& reg, uint16_t value) {
    uint32_t whole = (reg & 0xFFFF0000u) | value;
    asm("" : "+r"(whole));  // the compiler no longer sees which half changed
    reg = whole;
}

}  // namespace vdm
