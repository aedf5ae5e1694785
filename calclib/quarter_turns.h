// A trigonometric argument taken apart exactly: v = (4k + quadrant) * pi/2 + rest, with
// |rest| <= pi/4 to the full extended precision. glibc reduces large arguments exactly and
// MinGW-w64 does not (its sine drifts from about 2^36 and is noise beyond 2^50), so CALCLIB
// reduces them itself and gives the same results on both.
#pragma once

#include "extended.h"

namespace calclib {

struct QuarterTurns {
    unsigned quadrant;  // 0 to 3
    Extended rest;
};

// For a finite v below 2^128 in magnitude (every SINGLE).
QuarterTurns quarterTurns(Extended v);

}  // namespace calclib
