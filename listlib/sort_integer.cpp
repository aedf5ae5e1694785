#include "listlib.h"
#include "sort_working_copy.h"
#include "vbguard.h"

void SORTINTEGER(VbArrayRef a) {
    vb::guarded([&] {
        listlib::sortNumericArray<int16_t>(a, VB_ELEMENT_INTEGER,
                                           listlib::sortIdenticalWhenEqual<int16_t>);
    });
}
