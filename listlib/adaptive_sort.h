// An O(n log n) sort of a working copy that is adaptive to presorted input, in the manner
// of pattern-defeating quicksort: input in order either way is settled first (presorted.h),
// partitions that moved nothing are finished by a bounded insertion sort, runs of a value
// equal to the previous pivot are gathered in one pass, and a range that keeps partitioning
// badly goes to heapsort. It works in place: no allocation at all.
//
// Used only where every correct sort gives the same arrangement, i.e. elements that compare
// equal are identical, so its instability cannot be seen.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "presorted.h"

namespace listlib {
namespace adaptive {

constexpr ptrdiff_t kInsertionLimit = 24;  // ranges shorter than this: insertion sort
constexpr ptrdiff_t kNintherLimit = 128;   // ranges longer than this: pivot from nine
constexpr ptrdiff_t kPartialInsertionMoves = 8;

// Moves *cur, which is less than cur[-1], down to its place; returns how far it went. When
// unbounded, an element before begin is known to be no greater, so no bound check is needed.
template <class T, class Less>
ptrdiff_t sink(T* begin, T* cur, Less less, bool bounded) {
    T held = *cur;
    T* hole = cur;
    do {
        *hole = hole[-1];
        --hole;
    } while ((!bounded || hole != begin) && less(held, hole[-1]));
    *hole = held;
    return cur - hole;
}

template <class T, class Less>
void insertionSort(T* begin, T* end, Less less, bool bounded) {
    if (end - begin < 2) return;
    for (T* cur = begin + 1; cur != end; ++cur)
        if (less(*cur, cur[-1])) sink(begin, cur, less, bounded);
}

// Insertion sort that gives up once it has moved more than a few elements; says whether the
// range is sorted.
template <class T, class Less>
bool partialInsertionSort(T* begin, T* end, Less less) {
    if (end - begin < 2) return true;
    ptrdiff_t moved = 0;
    for (T* cur = begin + 1; cur != end; ++cur) {
        if (!less(*cur, cur[-1])) continue;
        moved += sink(begin, cur, less, true);
        if (moved > kPartialInsertionMoves) return false;
    }
    return true;
}

// Orders *a <= *b <= *c.
template <class T, class Less>
void order3(T* a, T* b, T* c, Less less) {
    if (less(*b, *a)) std::swap(*a, *b);
    if (less(*c, *b)) std::swap(*b, *c);
    if (less(*b, *a)) std::swap(*a, *b);
}

// Partitions around the pivot at *begin: smaller elements before it, the rest after it.
// The pivot choice leaves an element no smaller than the pivot in the range, which bounds
// the first scan. Returns the pivot's place and whether nothing had to be swapped.
template <class T, class Less>
std::pair<T*, bool> partitionRight(T* begin, T* end, Less less) {
    T pivot = *begin;
    T* lo = begin;
    T* hi = end;
    while (less(*++lo, pivot)) {
    }
    if (lo - 1 == begin) {
        while (lo < hi && !less(*--hi, pivot)) {
        }
    } else {
        while (!less(*--hi, pivot)) {
        }
    }
    bool untouched = lo >= hi;
    while (lo < hi) {
        std::swap(*lo, *hi);
        while (less(*++lo, pivot)) {
        }
        while (!less(*--hi, pivot)) {
        }
    }
    T* place = lo - 1;
    *begin = *place;
    *place = pivot;
    return {place, untouched};
}

// Partitions around the pivot at *begin when no element of the range is smaller: elements
// equal to it go before it, greater ones after. Returns the pivot's place.
template <class T, class Less>
T* partitionLeft(T* begin, T* end, Less less) {
    T pivot = *begin;
    T* lo = begin;
    T* hi = end;
    while (less(pivot, *--hi)) {
    }
    if (hi + 1 == end) {
        while (lo < hi && !less(pivot, *++lo)) {
        }
    } else {
        while (!less(pivot, *++lo)) {
        }
    }
    while (lo < hi) {
        std::swap(*lo, *hi);
        while (less(pivot, *--hi)) {
        }
        while (!less(pivot, *++lo)) {
        }
    }
    *begin = *hi;
    *hi = pivot;
    return hi;
}

template <class T, class Less>
void heapSort(T* v, size_t n, Less less) {
    auto siftDown = [&](size_t i, size_t size) {
        T held = v[i];
        for (size_t child; (child = 2 * i + 1) < size; i = child) {
            if (child + 1 < size && less(v[child], v[child + 1])) ++child;
            if (!less(held, v[child])) break;
            v[i] = v[child];
        }
        v[i] = held;
    };
    for (size_t i = n / 2; i-- > 0;) siftDown(i, n);
    for (size_t size = n; size-- > 1;) {
        std::swap(v[0], v[size]);
        siftDown(0, size);
    }
}

// After a lopsided partition, moves a few elements of a side so that an input built to
// defeat the pivot choice does not do it again.
template <class T>
void breakPattern(T* begin, T* end) {
    ptrdiff_t size = end - begin, quarter = size / 4;
    if (size < kInsertionLimit) return;
    std::swap(begin[0], begin[quarter]);
    std::swap(end[-1], end[-quarter]);
    if (size <= kNintherLimit) return;
    std::swap(begin[1], begin[quarter + 1]);
    std::swap(begin[2], begin[quarter + 2]);
    std::swap(end[-2], end[-(quarter + 1)]);
    std::swap(end[-3], end[-(quarter + 2)]);
}

// Sorts [begin, end). Unless leftmost, begin[-1] is no greater than any element of the range.
template <class T, class Less>
void sortRange(T* begin, T* end, Less less, int badPartitionsLeft, bool leftmost) {
    for (;;) {
        ptrdiff_t size = end - begin;
        if (size < kInsertionLimit) {
            insertionSort(begin, end, less, leftmost);
            return;
        }
        ptrdiff_t half = size / 2;
        if (size > kNintherLimit) {
            order3(begin, begin + half, end - 1, less);
            order3(begin + 1, begin + half - 1, end - 2, less);
            order3(begin + 2, begin + half + 1, end - 3, less);
            order3(begin + half - 1, begin + half, begin + half + 1, less);
            std::swap(*begin, begin[half]);
        } else {
            order3(begin + half, begin, end - 1, less);
        }
        // The pivot equals the element before the range, the smallest value here: gather its
        // copies on the left and go on with what is greater.
        if (!leftmost && !less(begin[-1], *begin)) {
            begin = partitionLeft(begin, end, less) + 1;
            continue;
        }
        auto [pivot, untouched] = partitionRight(begin, end, less);
        ptrdiff_t left = pivot - begin, right = end - (pivot + 1);
        if (left < size / 8 || right < size / 8) {
            if (--badPartitionsLeft == 0) {
                heapSort(begin, size_t(size), less);
                return;
            }
            breakPattern(begin, pivot);
            breakPattern(pivot + 1, end);
        } else if (untouched && partialInsertionSort(begin, pivot, less) &&
                   partialInsertionSort(pivot + 1, end, less)) {
            return;
        }
        sortRange(begin, pivot, less, badPartitionsLeft, leftmost);
        begin = pivot + 1;
        leftmost = false;
    }
}

}  // namespace adaptive

// Input in order either way is settled first; reversing descending input cannot be seen,
// since equal elements are identical.
template <class T, class Greater>
void adaptiveSort(T* v, size_t n, Greater greater) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto less = [greater](const T& a, const T& b) { return greater(b, a); };
    switch (presorted(v, n, less)) {
        case Presorted::kAscending:
            return;
        case Presorted::kDescending:
            std::reverse(v, v + n);
            return;
        case Presorted::kNo:
            adaptive::sortRange(v, v + n, less, int(std::bit_width(n)), true);
    }
}

}  // namespace listlib
