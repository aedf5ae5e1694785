/*
 * Sorts a Single array as uint32_t bit patterns, so moves keep NaN bits.
 */
#include "listlib.h"
#include "outcome.h"
#include "single_sort.h"
#include "sort_working_copy.h"

void SORTSINGLE(VbArrayRef a) {
    listlib::guardedExport([&] {
        return listlib::sortNumericArray<uint32_t>(a, VB_ELEMENT_SINGLE, listlib::sortSingles);
    });
}
