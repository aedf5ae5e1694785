/*
 * Sorts a Currency array by its raw int64_t values; radix passes start at 2048 elements.
 */
#include "listlib.h"
#include "outcome.h"
#include "sort_working_copy.h"

void SORTCURRENCY(VbArrayRef a) {
    listlib::guardedExport([&] {
        return listlib::sortNumericArray<int64_t>(a, VB_ELEMENT_CURRENCY,
                                                  listlib::sortIdenticalWhenEqual<int64_t>);
    });
}
