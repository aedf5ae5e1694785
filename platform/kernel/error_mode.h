// The calling task's Windows error mode (SETERRORMODE), of win16.h's VDM_SEM_ bits.
#pragma once

#include <cstdint>

#include "win16.h"

namespace vdm {

uint16_t taskErrorMode();

}  // namespace vdm
