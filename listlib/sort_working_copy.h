// The steps of a numeric sort export. Elements that lie side by side in one block are sorted
// where they lie, and the sort takes what second buffer it needs (before it moves anything);
// others are copied out into a working block, sorted there, with the second buffer behind
// them, and copied back in index order. Every block is released before the export returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "adaptive_sort.h"
#include "host_array_view.h"
#include "ordering.h"
#include "outcome.h"
#include "radix_sort.h"
#include "scratch.h"

namespace listlib {

// Elements side by side in one block, sorted where they lie.
template <class T, class Sort>
Outcome sortInPlace(T* v, size_t n, Sort sort) {
    Scratch<T> scratch;
    const SortedCopy<T> sorted = sort(v, scratch, n);
    if (!sorted.first) return Outcome::kNoMemory;
    if (sorted.step < 0) {
        std::reverse(v, v + n);
    } else if (sorted.first != v) {
        std::memcpy(v, sorted.first, n * sizeof(T));
    }
    return Outcome::kDone;
}

// Elements copied out in index order, sorted in a working block and copied back.
template <class T, class Array, class Sort>
Outcome sortThroughCopy(const Array& array, size_t n, Sort sort) {
    if (n > SIZE_MAX / 2 / sizeof(T)) return Outcome::kNoMemory;
    std::unique_ptr<T[]> block(new (std::nothrow) T[2 * n]);
    if (!block) return Outcome::kNoMemory;
    T* copy = block.get();
    Scratch<T> scratch(copy + n, n);
    // An element without an address on the way out: nothing has changed yet, keep it so.
    bool copied = array.walk([&](size_t position, void* element) {
        if (element) std::memcpy(&copy[position], element, sizeof(T));
        return element != nullptr;
    });
    if (!copied) return Outcome::kReadFault;
    const SortedCopy<T> sorted = sort(copy, scratch, n);
    // On the way back an element without an address is skipped; the others are written.
    Outcome outcome = Outcome::kDone;
    array.walk([&](size_t position, void* element) {
        if (element) {
            std::memcpy(element, &sorted[position], sizeof(T));
        } else {
            outcome = Outcome::kWriteFault;
        }
        return true;
    });
    return outcome;
}

// sort(T* copy, Scratch<T>& scratch, size_t n) puts the working copy in order and says where
// it left it (a SortedCopy, whose first is nullptr when it found no memory and moved
// nothing); T holds one element of type.
template <class T, class Sort>
Outcome sortNumericArray(VbArrayRef ref, VbElementType type, Sort sort) {
    static_assert(std::is_trivially_copyable_v<T>);
    return withHostArray(ref, type, [&](const auto& array) {
        const size_t n = array.count;
        if (n == 0) return Outcome::kDone;
        // Only a block can hold its elements side by side.
        if constexpr (!std::is_same_v<std::decay_t<decltype(array)>, TableArray>) {
            if (array.stride == sizeof(T) &&
                reinterpret_cast<uintptr_t>(array.elements) % alignof(T) == 0)
                return sortInPlace(reinterpret_cast<T*>(array.elements), n, sort);
        }
        return sortThroughCopy<T>(array, n, sort);
    });
}

// For types whose elements that compare equal are identical, every correct sort gives the
// same arrangement, so a radix sort (or, where it is faster, the adaptive sort) stands in
// for the Shell sort.
template <class T>
SortedCopy<T> sortIdenticalWhenEqual(T* v, Scratch<T>& scratch, size_t n) {
    if (n < kRadixFrom<T>) {
        adaptiveSort(v, n, NumericGreater{});
        return {v};
    }
    return radixSort(v, scratch, n, SignedKey{});
}

}  // namespace listlib
