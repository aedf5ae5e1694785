// The Shell sort of a working copy: gaps halving from n/2, and for each i an exchange walk
// down by gap while the lower element is greater. Where elements that compare equal can
// differ (SINGLE zeros, subnormals, NaNs) these exact steps fix the arrangement, so no other
// sort may stand in for it there.
#pragma once

#include <cstddef>
#include <utility>

namespace listlib {

template <class T, class Greater>
void shellSort(T* v, size_t n, Greater greater) {
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
        for (size_t i = 0; i + gap < n; ++i) {
            for (size_t j = i; greater(v[j], v[j + gap]); j -= gap) {
                std::swap(v[j], v[j + gap]);
                if (j < gap) break;
            }
        }
    }
}

}  // namespace listlib
