#include "listlib.h"
#include "sum_array.h"
#include "vbguard.h"

float SUMINTEGER(VbArrayRef a) {
    return vb::guarded(0.0f, [&] { return listlib::sumArray<int16_t>(a, VB_ELEMENT_INTEGER); });
}
