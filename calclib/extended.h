// The 80-bit extended format every CALCLIB computation holds its values in, and pi/2: one
// constant, which the argument reduction, the inverse functions and their DOUBLE fast paths
// all use.
#pragma once

#include <limits>

namespace calclib {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "CALCLIB computes in the 80-bit extended format");

// The extended value nearest pi/2: what ARCTAN gives for +inf.
inline constexpr Extended kHalfPi = 1.57079632679489661923132169163975144L;

// kHalfPi rounded to DOUBLE: the DOUBLE nearest pi/2 (within 2^-54), since kHalfPi and pi/2 lie
// between the same two halfway points of DOUBLE.
inline constexpr double kHalfPiDouble = static_cast<double>(kHalfPi);

}  // namespace calclib
