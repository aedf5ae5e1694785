// Every export runs with the floating-point control in one fixed state, set while it takes
// the array bounds and not restored: all exceptions masked, round to nearest, 64-bit
// significand precision.
#pragma once

namespace listlib {
void setFloatingPointState();
}
