#include "listlib.h"
#include "sort_working_copy.h"
#include "vbguard.h"

void SORTCURRENCY(VbArrayRef a) {
    vb::guarded([&] {
        listlib::sortNumericArray<int64_t>(a, VB_ELEMENT_CURRENCY,
                                           listlib::sortIdenticalWhenEqual<int64_t>);
    });
}
