#include "listlib.h"
#include "sort_working_copy.h"

void SORTINTEGER(VbArrayRef a) {
    listlib::sortNumericArray<int16_t>(a, listlib::sortIdenticalWhenEqual<int16_t>);
}
