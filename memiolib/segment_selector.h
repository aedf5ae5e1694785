// The step PEEK and POKE share: a selector for a real-mode segment, asked for afresh at
// every call and freed by the caller before it returns.
#pragma once

#include <cstdint>

namespace memiolib {

// 0 when none is obtained: the machine is in real mode, or DPMI refuses.
uint16_t SEGMENTSELECTOR(uint16_t segment);

}  // namespace memiolib
