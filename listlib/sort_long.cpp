#include "listlib.h"
#include "sort_working_copy.h"

void SORTLONG(VbArrayRef a) {
    listlib::report(listlib::sortNumericArray<int32_t>(a, VB_ELEMENT_LONG,
                                                       listlib::sortIdenticalWhenEqual<int32_t>));
}
