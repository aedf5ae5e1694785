// The steps of a numeric sort export: copy the host array out into one block, sort the
// block, copy it back in index order, release it.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "adaptive_sort.h"
#include "host_array.h"
#include "ordering.h"

namespace listlib {

// sort(T* block, size_t n) puts the working copy in order; T holds one element of type.
template <class T, class Sort>
void sortNumericArray(VbArrayRef ref, VbElementType type, Sort sort) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto array = openHostArray(ref, type);
    if (!array || array->size() == 0) return;
    size_t n = array->size();
    std::unique_ptr<T[]> copy(new (std::nothrow) T[n]);
    if (!copy) return;
    // An element without an address on the way out: nothing has changed yet, keep it so.
    bool copied = array->walk([&](size_t position, void* element) {
        if (element) std::memcpy(&copy[position], element, sizeof(T));
        return element != nullptr;
    });
    if (!copied) return;
    sort(copy.get(), n);
    // On the way back an element without an address is skipped; the others are written.
    array->walk([&](size_t position, void* element) {
        if (element) std::memcpy(element, &copy[position], sizeof(T));
        return true;
    });
}

// For types whose elements that compare equal are identical, every correct sort gives the
// same arrangement, so the adaptive sort stands in for the old Shell sort.
template <class T>
void sortIdenticalWhenEqual(T* v, size_t n) {
    adaptiveSort(v, n, NumericGreater{});
}

}  // namespace listlib
