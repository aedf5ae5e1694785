#include "listlib.h"
#include "sort_working_copy.h"
#include "vbguard.h"

void SORTLONG(VbArrayRef a) {
    vb::guarded([&] {
        listlib::sortNumericArray<int32_t>(a, VB_ELEMENT_LONG,
                                           listlib::sortIdenticalWhenEqual<int32_t>);
    });
}
