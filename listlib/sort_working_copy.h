// The steps of a numeric sort export: take a working block, sort the elements, release the
// block. Elements that lie side by side in one block are sorted where they lie, with the
// working block as the radix sort's second buffer; others are copied out into the working
// block, sorted there, with the second buffer behind them, and copied back in index order.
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

namespace listlib {

// sort(T* copy, T* scratch, size_t n) puts the working copy in order and says where it
// left it (a SortedCopy); T holds one element of type.
template <class T, class Sort>
Outcome sortNumericArray(VbArrayRef ref, VbElementType type, Sort sort) {
    static_assert(std::is_trivially_copyable_v<T>);
    HostArrayView array;
    if (Outcome outcome = viewHostArray(ref, type, array);
        outcome != Outcome::Done || array.count == 0)
        return outcome;
    const size_t n = array.count;
    const bool in_place = array.elements && array.stride == sizeof(T) &&
                          reinterpret_cast<uintptr_t>(array.elements) % alignof(T) == 0;
    const size_t copies = in_place ? 1 : 2;
    if (n > SIZE_MAX / copies / sizeof(T)) return Outcome::NoMemory;
    std::unique_ptr<T[]> block(new (std::nothrow) T[copies * n]);
    if (!block) return Outcome::NoMemory;
    if (in_place) {
        T* v = reinterpret_cast<T*>(array.elements);
        const SortedCopy<T> sorted = sort(v, block.get(), n);
        if (sorted.step < 0) {
            std::reverse(v, v + n);
        } else if (sorted.first != v) {
            std::memcpy(v, sorted.first, n * sizeof(T));
        }
        return Outcome::Done;
    }
    T* copy = block.get();
    return array.withWalk([&](auto walk) {
        // An element without an address on the way out: nothing has changed yet, keep it so.
        bool copied = walk([&](size_t position, void* element) {
            if (element) std::memcpy(&copy[position], element, sizeof(T));
            return element != nullptr;
        });
        if (!copied) return Outcome::ReadFault;
        const SortedCopy<T> sorted = sort(copy, copy + n, n);
        // On the way back an element without an address is skipped; the others are written.
        Outcome outcome = Outcome::Done;
        walk([&](size_t position, void* element) {
            if (element) {
                std::memcpy(element, &sorted[position], sizeof(T));
            } else {
                outcome = Outcome::WriteFault;
            }
            return true;
        });
        return outcome;
    });
}

// For types whose elements that compare equal are identical, every correct sort gives the
// same arrangement, so a radix sort (or, where it is faster, the adaptive sort) stands in
// for the Shell sort.
template <class T>
SortedCopy<T> sortIdenticalWhenEqual(T* v, T* scratch, size_t n) {
    if (n < kRadixFrom<T>) {
        adaptiveSort(v, n, NumericGreater{});
        return {v};
    }
    return radixSort(v, scratch, n, SignedKey{});
}

}  // namespace listlib
