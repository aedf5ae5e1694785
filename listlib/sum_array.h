// The steps of a sum export: +0.0, then each element in index order, rounded to SINGLE
// after every addition.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host_array_view.h"
#include "outcome.h"

namespace listlib {

// A sum rounded to SINGLE. Where float arithmetic runs in wider registers (x87,
// FLT_EVAL_METHOD 2) the compiler may add and return the register's wider value, which no
// SINGLE holds; a store to memory rounds it there.
template <class Sum>
inline float roundToSingle(Sum sum) {
#if FLT_EVAL_METHOD == 0
    return float(sum);
#else
    volatile float rounded = float(sum);
    return rounded;
#endif
}

// total + value rounded once to SINGLE, as an 80-bit accumulation rounds it. For two SINGLEs
// and for a SINGLE total below 2^52 and an INTEGER or LONG element the double sum is exact
// (53 >= 2 * 24 + 2 for the first), so rounding it is rounding once. A LONG total passes 2^52
// after 2^21 elements; from there a 64-bit significand holds the exact sum at every magnitude
// an array reaches (below 2^64).
template <class T>
float addRounded(float total, T value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        if (!(std::fabs(total) < 0x1p52f)) return roundToSingle((long double)total + value);
    }
    return roundToSingle(double(total) + double(value));
}

// The sum in total, which stays +0.0 unless every element was added or left out.
template <class T>
Outcome sumArray(VbArrayRef ref, VbElementType type, float& total) {
    float sum = 0.0f;
    const Outcome outcome = withHostArray(ref, type, [&](const auto& array) {
        Outcome walked = Outcome::kDone;
        array.walk([&](size_t, void* element) {
            if (!element) {  // no address: the element is left out
                walked = Outcome::kReadFault;
                return true;
            }
            T value;
            std::memcpy(&value, element, sizeof value);
            sum = addRounded(sum, value);
            return true;
        });
        return walked;
    });
    total = sum;
    return outcome;
}

}  // namespace listlib
