#include "listlib.h"
#include "ordering.h"
#include "sort_working_copy.h"

void SORTINTEGER(VbArrayRef a) {
    listlib::sortNumericArray<int16_t>(a, listlib::NumericGreater{},
                                       listlib::alwaysOneArrangement<int16_t>);
}
