// The working copy of a SINGLE sort. Elements that compare equal can differ (zeros,
// subnormals, NaNs); where they do, the Shell sort decides where each one ends up.
// Otherwise every correct sort agrees, and the patterns are sorted by their order-preserving
// keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "adaptive_sort.h"
#include "ordering.h"
#include "presorted.h"
#include "radix_sort.h"
#include "scratch.h"
#include "shell_sort.h"

namespace listlib {

// first is nullptr (v untouched) when the second buffer cannot be had.
inline SortedCopy<uint32_t> sortSingles(uint32_t* v, Scratch<uint32_t>& scratch, size_t n) {
    const Presorted order = presorted(
        v, n, [](uint32_t a, uint32_t b) { return SingleOrderKey{}(a) < SingleOrderKey{}(b); });
    // Ascending keys leave no pair for the Shell sort to swap, NaNs or not.
    if (order == Presorted::kAscending) return {v};
    const SingleSurvey survey = surveySingles(v, n);
    if (!survey.oneArrangement) {
        uint32_t* second = scratch.take(n);
        if (second) shellSort(v, second, n, SingleGreater{}, SingleGreater::isNaN);
        return {second ? v : nullptr};
    }
    if (order == Presorted::kDescending) return {v + n - 1, -1};
    if (n < kRadixFrom<uint32_t>) {
        adaptiveSort(
            v, n, [](uint32_t a, uint32_t b) { return SingleOrderKey{}(a) > SingleOrderKey{}(b); });
        return {v};
    }
    return {radixSortInRange(v, scratch, n, SingleOrderKey{}, survey.lowestKey, survey.highestKey)};
}

}  // namespace listlib
