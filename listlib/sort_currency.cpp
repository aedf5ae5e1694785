#include "listlib.h"
#include "ordering.h"
#include "sort_working_copy.h"

void SORTCURRENCY(VbArrayRef a) {
    listlib::sortNumericArray<int64_t>(a, listlib::NumericGreater{},
                                       listlib::alwaysOneArrangement<int64_t>);
}
