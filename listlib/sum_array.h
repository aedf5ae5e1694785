// The steps of a sum export: +0.0, then each element in index order, rounded to SINGLE
// after every addition.
#pragma once

#include <cfloat>
#include <cstring>

#include "host_array_view.h"

namespace listlib {

// A sum rounded to SINGLE. Where float arithmetic runs in wider registers (x87,
// FLT_EVAL_METHOD 2) the compiler may add and return the register's wider value, which no
// SINGLE holds; a store to memory rounds it there.
inline float roundToSingle(double sum) {
#if FLT_EVAL_METHOD == 0
    return float(sum);
#else
    volatile float rounded = float(sum);
    return rounded;
#endif
}

template <class T>
float sumArray(VbArrayRef ref, VbElementType type) {
    float total = 0.0f;
    auto array = viewHostArray(ref, type);
    if (!array) return total;
    array->walk([&](size_t, void* element) {
        if (!element) return true;  // no address: the element is skipped
        T value;
        std::memcpy(&value, element, sizeof value);
        // The double sum is exact for a SINGLE total and an INTEGER or LONG element, and for
        // two SINGLEs rounding through double equals one rounding (53 >= 2 * 24 + 2), so the
        // total is rounded once per addition, as an 80-bit accumulation would be.
        total = roundToSingle(double(total) + double(value));
        return true;
    });
    return total;
}

}  // namespace listlib
