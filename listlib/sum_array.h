// The steps of a sum export: +0.0, then each element in index order, rounded to SINGLE
// after every addition.
#pragma once

#include <cfloat>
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

template <class T>
float sumArray(VbArrayRef ref, VbElementType type) {
    // The exact sum, rounded once to SINGLE per addition as an 80-bit accumulation rounds it:
    // a SINGLE total and an INTEGER or LONG element add exactly in a 64-bit significand at
    // every magnitude an array reaches (below 2^64), which a double's 53 bits do not once a
    // LONG total passes 2^53; for two SINGLEs rounding through double equals one rounding
    // (53 >= 2 * 24 + 2).
    using Sum = std::conditional_t<std::is_integral_v<T>, long double, double>;
    float total = 0.0f;
    HostArrayView array;
    Outcome outcome = viewHostArray(ref, type, array);
    array.walk([&](size_t, void* element) {
        if (!element) {  // no address: the element is left out
            outcome = Outcome::ReadFault;
            return true;
        }
        T value;
        std::memcpy(&value, element, sizeof value);
        total = roundToSingle(Sum(total) + Sum(value));
        return true;
    });
    report(outcome);
    return total;
}

}  // namespace listlib
