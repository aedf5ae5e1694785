// Whether a working copy is already in order, either way, as every sort asks first: one pass
// settles ascending input, a second descending input, and other input stops within a few
// elements.
#pragma once

#include <cstddef>

namespace listlib {

enum class Presorted { kNo, kAscending, kDescending };

namespace presorted_detail {

// The first i in 1..n-1 with less(v[i], v[i - 1]), or n (1 when n < 2). Elements of up to
// 4 bytes go in blocks that run to their end without a branch per element, which the compiler
// vectorizes where less allows; the block where the order breaks is then walked to its place.
// Wider ones (SSE2 compares no wider lanes) go one at a time.
template <class T, class Less>
size_t firstFall(const T* v, size_t n, Less less) {
    constexpr size_t kBlock = sizeof(T) <= 4 ? 16 : 1;
    size_t i = 1;
    for (; i + kBlock <= n; i += kBlock) {
        unsigned falls = 0;
        for (size_t k = 0; k < kBlock; ++k) falls |= unsigned(less(v[i + k], v[i + k - 1]));
        if (falls) break;
    }
    while (i < n && !less(v[i], v[i - 1])) ++i;
    return i;
}

}  // namespace presorted_detail

// Whether every step of v[0..n) ascends, or every step descends, by less (equal neighbours
// allowed either way); input that first rises and then falls is neither.
template <class T, class Less>
Presorted presorted(const T* v, size_t n, Less less) {
    const size_t ascending = presorted_detail::firstFall(v, n, less);
    if (ascending >= n) return Presorted::kAscending;
    // A run of equal elements before the first fall may still begin a descending input.
    if (less(v[0], v[ascending - 1])) return Presorted::kNo;
    const size_t descending =
        presorted_detail::firstFall(v, n, [&less](const T& a, const T& b) { return less(b, a); });
    return descending == n ? Presorted::kDescending : Presorted::kNo;
}

}  // namespace listlib
