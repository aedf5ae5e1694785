// A trigonometric argument taken apart exactly: v = (4k + quadrant) * pi/2 + rest, with
// |rest| <= pi/4 to the full extended precision. The C libraries reduce large arguments
// differently (glibc exactly, MinGW-w64 with the x87's 64-bit pi, far off beyond 2^30), so
// CALCLIB reduces them itself and gives the same results on both.
#ifndef CALCLIB_QUARTER_TURNS_H
#define CALCLIB_QUARTER_TURNS_H

namespace calclib {

struct QuarterTurns {
    unsigned quadrant;  // 0 to 3
    long double rest;
};

// For a finite v below 2^128 in magnitude (every SINGLE).
QuarterTurns quarterTurns(long double v);

}  // namespace calclib

#endif
