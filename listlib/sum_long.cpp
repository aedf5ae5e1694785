#include "listlib.h"
#include "sum_array.h"
#include "vbguard.h"

float SUMLONG(VbArrayRef a) {
    return vb::guarded(0.0f, [&] { return listlib::sumArray<int32_t>(a, VB_ELEMENT_LONG); });
}
