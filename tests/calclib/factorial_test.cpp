#include <gtest/gtest.h>

#include <cstdint>

#include "calclib.h"
#include "oracle.h"

namespace {

TEST(Factorial, EveryArgument) {
    for (int32_t n = INT16_MIN; n <= INT16_MAX; ++n)
        ASSERT_EQ(FACTORIAL(static_cast<VbInteger>(n)), calclib_test::expectedFactorial(n))
            << "n = " << n;
}

}  // namespace
