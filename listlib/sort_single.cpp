#include "listlib.h"
#include "single_sort.h"
#include "sort_working_copy.h"
#include "vbguard.h"

void SORTSINGLE(VbArrayRef a) {
    vb::guarded(
        [&] { listlib::sortNumericArray<uint32_t>(a, VB_ELEMENT_SINGLE, listlib::sortSingles); });
}
