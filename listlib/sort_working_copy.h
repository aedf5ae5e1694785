// The steps of a numeric sort export: copy the host array out into one block, sort the
// block, copy it back in index order, release it.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "adaptive_sort.h"
#include "host_array.h"
#include "shell_sort.h"

namespace listlib {

// Sorts with the adaptive sort when every correct sort gives the same arrangement, else
// with the old Shell sort, whose arrangement is then the one to keep.
template <class T, class Greater>
void sortWorkingCopy(T* v, size_t n, Greater greater, bool one_arrangement) {
    if (one_arrangement) {
        adaptiveSort(v, n, greater);
    } else {
        shellSort(v, n, greater);
    }
}

template <class T>
bool alwaysOneArrangement(const T*, size_t) {
    return true;
}

template <class T, class Greater, class OneArrangement>
void sortNumericArray(VbArrayRef ref, Greater greater, OneArrangement one_arrangement) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto array = openHostArray(ref);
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
    sortWorkingCopy(copy.get(), n, greater, one_arrangement(copy.get(), n));
    // On the way back an element without an address is skipped; the others are written.
    array->walk([&](size_t position, void* element) {
        if (element) std::memcpy(element, &copy[position], sizeof(T));
        return true;
    });
}

}  // namespace listlib
