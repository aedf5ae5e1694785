#include <gtest/gtest.h>

#include <cstdint>

#include "calclib.h"

namespace {

TEST(Factorial, EveryArgument) {
    // n! for the arguments whose factorial an INTEGER holds; -1 for every other one.
    constexpr VbInteger kFactorials[] = {1, 1, 2, 6, 24, 120, 720, 5040};
    for (int32_t n = INT16_MIN; n <= INT16_MAX; ++n) {
        const VbInteger expected = n >= 0 && n <= 7 ? kFactorials[n] : -1;
        ASSERT_EQ(FACTORIAL(static_cast<VbInteger>(n)), expected) << "n = " << n;
    }
}

}  // namespace
