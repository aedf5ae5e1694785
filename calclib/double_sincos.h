// Sine and cosine in DOUBLE for the fast paths, for |r| <= pi/4: Taylor polynomials to r^15
// and r^16 (remainders below 2^-54 and 2^-59 relative). Relative error below 5U, the
// argument's own rounding to DOUBLE included.
#pragma once

#include "round_or_fall_back.h"

namespace calclib {

inline constexpr double kSinCosError = 5 * kU;

inline double sinKernel(double r) {
    const double z = r * r;
    const double p =
        -1.0 / 6 +
        z * (1.0 / 120 +
             z * (-1.0 / 5040 +
                  z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                           z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000))))));
    return r + r * z * p;
}

inline double cosKernel(double r) {
    const double z = r * r;
    const double p =
        -1.0 / 2 +
        z * (1.0 / 24 + z * (-1.0 / 720 +
                             z * (1.0 / 40320 +
                                  z * (-1.0 / 3628800 +
                                       z * (1.0 / 479001600 + z * (-1.0 / 87178291200 +
                                                                   z * (1.0 / 20922789888000)))))));
    return 1 + z * p;
}

}  // namespace calclib
