// The Shell sort of a working copy: gaps halving from n/2, and for each i an exchange walk
// down by gap while the lower element is greater. Where elements that compare equal can
// differ (SINGLE zeros, subnormals, NaNs) these steps fix the arrangement, so no other sort
// may stand in for it there; this computes exactly their arrangement, at any size.
//
// For one gap, the walks are an insertion sort of each chain of positions gap apart, in which
// an element moves down past strictly greater ones only: a stable sort of the chain. An
// element that is never greater nor smaller than any other (a NaN) is never swapped, so it
// stays in place and no element crosses it: the walks sort each run of a chain between two
// such elements on its own. So every pass is done as stable sorts of those runs (short ones
// by the walks themselves, longer ones by merging), O(n log^2 n) whatever the input, where
// the walks take up to n^2 / 8 steps on some shapes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

namespace listlib {
namespace shell {

// Runs up to this long are sorted by the exchange walks.
constexpr size_t kWalkedRun = 16;

// The elements p[0], p[step], p[2 * step], ...
template <class T>
struct Strided {
    T* p;
    size_t step;
    T& operator[](size_t i) const { return p[i * step]; }
};

template <class T, class Greater>
void walk(Strided<T> v, size_t m, Greater greater) {
    for (size_t i = 1; i < m; ++i)
        for (size_t j = i; j > 0 && greater(v[j - 1], v[j]); --j) std::swap(v[j - 1], v[j]);
}

// Stable merge of src[lo, mid) and src[mid, hi) into dst[lo, hi): an element of the right
// half goes first only when the left one is greater.
template <class T, class Greater>
void merge(Strided<T> src, Strided<T> dst, size_t lo, size_t mid, size_t hi, Greater greater) {
    size_t a = lo, b = mid, out = lo;
    while (a < mid && b < hi) dst[out++] = greater(src[a], src[b]) ? src[b++] : src[a++];
    while (a < mid) dst[out++] = src[a++];
    while (b < hi) dst[out++] = src[b++];
}

// Stable sort of the m elements of v, with buffer room for m.
template <class T, class Greater>
void stableSort(Strided<T> v, size_t m, T* buffer, Greater greater) {
    for (size_t run = 0; run < m; run += kWalkedRun)
        walk(Strided<T>{&v[run], v.step}, std::min(kWalkedRun, m - run), greater);
    Strided<T> src = v, dst{buffer, 1};
    for (size_t width = kWalkedRun; width < m; width *= 2) {
        for (size_t lo = 0; lo < m; lo += 2 * width) {
            const size_t mid = std::min(lo + width, m), hi = std::min(lo + 2 * width, m);
            merge(src, dst, lo, mid, hi, greater);
        }
        std::swap(src, dst);
    }
    if (src.p != v.p)
        for (size_t i = 0; i < m; ++i) v[i] = src[i];
}

}  // namespace shell

// fixed(x) names the elements that are never greater nor smaller than another; greater is a
// strict weak order on the rest. scratch holds room for n elements.
template <class T, class Greater, class Fixed>
void shellSort(T* v, T* scratch, size_t n, Greater greater, Fixed fixed) {
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
        for (size_t chain = 0; chain < gap; ++chain) {
            const shell::Strided<T> c{v + chain, gap};
            const size_t length = (n - chain + gap - 1) / gap;
            for (size_t start = 0; start < length;) {
                size_t end = start;
                while (end < length && !fixed(c[end])) ++end;
                if (end - start > 1)
                    shell::stableSort(shell::Strided<T>{&c[start], gap}, end - start, scratch,
                                      greater);
                start = end + 1;
            }
        }
    }
}

}  // namespace listlib
