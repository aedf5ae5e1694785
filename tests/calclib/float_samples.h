// Arguments on which the accuracy tests compare CALCLIB with MPFR.
#pragma once

#include <cstdint>
#include <vector>

namespace calclib_test {

// count bit patterns spread over all 2^32 (NaNs and infinities among them).
std::vector<float> bitPatterns(uint32_t count, uint32_t seed);

// Both signs of: 0, infinity, NaN, every power of two and its neighbours, the floats within
// a few units in the last place of, and in geometric steps towards, each edge of the library's
// domains and ranges (1, 0.5, sqrt 2, pi/2, the overflow points, 2^32, ...), and 5^k 2^j for
// k = 1 to 7, where the conversions' decimals meet ties.
std::vector<float> edgeSamples();

}  // namespace calclib_test
