#include "listlib.h"
#include "sort_working_copy.h"

void SORTCURRENCY(VbArrayRef a) {
    listlib::sortNumericArray<int64_t>(a, listlib::sortIdenticalWhenEqual<int64_t>);
}
