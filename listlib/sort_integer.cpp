#include "listlib.h"
#include "sort_working_copy.h"

void SORTINTEGER(VbArrayRef a) {
    listlib::report(listlib::sortNumericArray<int16_t>(a, VB_ELEMENT_INTEGER,
                                                       listlib::sortIdenticalWhenEqual<int16_t>));
}
