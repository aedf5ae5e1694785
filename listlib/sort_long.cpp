#include "listlib.h"
#include "ordering.h"
#include "sort_working_copy.h"

void SORTLONG(VbArrayRef a) {
    listlib::sortNumericArray<int32_t>(a, listlib::NumericGreater{},
                                       listlib::alwaysOneArrangement<int32_t>);
}
