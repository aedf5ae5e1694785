/*
 * Sorts a Long array as int32_t: adaptively below 64 elements, by radix for larger unordered
 * input.
 */
#include "listlib.h"
#include "outcome.h"
#include "sort_working_copy.h"

void SORTLONG(VbArrayRef a) {
    listlib::guardedExport([&] {
        return listlib::sortNumericArray<int32_t>(a, VB_ELEMENT_LONG,
                                                  listlib::sortIdenticalWhenEqual<int32_t>);
    });
}
