/*
 * Sorts an Integer array as int16_t; a full 16-bit key range takes two radix digits.
 */
#include "listlib.h"
#include "outcome.h"
#include "sort_working_copy.h"

void SORTINTEGER(VbArrayRef a) {
    listlib::guardedExport([&] {
        return listlib::sortNumericArray<int16_t>(a, VB_ELEMENT_INTEGER,
                                                  listlib::sortIdenticalWhenEqual<int16_t>);
    });
}
