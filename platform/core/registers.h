// The 16-bit halves of the 32-bit registers (AX of EAX, BX of EBX, ...), as requests
// answer in them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "win16.h"

namespace vdm {

// Sets the low half and keeps the high one, in one 32-bit store. The compiler would narrow
// the store to 16 bits, and a caller that reads the whole register back at once then waits
// for the narrow store to drain (the store cannot be forwarded to the wider load).
inline void setLow16(uint32_t& reg, uint16_t value) {
    uint32_t whole = (reg & 0xFFFF0000u) | value;
    asm("" : "+r"(whole));  // the compiler no longer sees which half changed
    reg = whole;
}

// The request fails with the code, of its layer's enum of codes (DOS's, DPMI's): the code in
// AX, the carry flag set.
template <class Error>
requires std::is_same_v<std::underlying_type_t<Error>, uint16_t>
void fail(VdmRegisters& regs, Error error) {
    setLow16(regs.eax, static_cast<uint16_t>(error));
    regs.flags |= VDM_CARRY;
}

}  // namespace vdm
