// The working copy of a SINGLE sort. Elements that compare equal can differ (zeros,
// subnormals, NaNs); where they do, the old Shell sort decides where each one ends up.
// Otherwise every correct sort agrees, and the patterns are sorted as their integer keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "adaptive_sort.h"
#include "ordering.h"
#include "shell_sort.h"

namespace listlib {

inline void sortSingles(uint32_t* v, size_t n) {
    uint32_t zero_class = 0;
    if (!singlesHaveOneArrangement(v, n, zero_class)) {
        shellSort(v, n, SingleGreater{});
        return;
    }
    // Input already in order either way needs no keys; other input is sorted as its keys.
    auto less = [](uint32_t a, uint32_t b) { return SingleKey::of(a) < SingleKey::of(b); };
    if (settlePresorted(v, n, less)) return;
    auto* keys = reinterpret_cast<int32_t*>(v);  // same storage, signed view
    for (size_t i = 0; i < n; ++i) keys[i] = SingleKey::of(v[i]);
    adaptiveSort(keys, n, NumericGreater{});
    for (size_t i = 0; i < n; ++i) v[i] = SingleKey::pattern(keys[i], zero_class);
}

}  // namespace listlib
