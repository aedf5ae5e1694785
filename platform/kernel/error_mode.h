// The calling task's Windows error mode (SETERRORMODE).
#pragma once

#include <cstdint>

namespace vdm {

// Bit 0 (SEM_FAILCRITICALERRORS): critical errors fail at once, without the handler.
constexpr uint16_t kFailCriticalErrors = 0x0001;

uint16_t taskErrorMode();

}  // namespace vdm
