#include "listlib.h"
#include "sum_array.h"
#include "vbguard.h"

float SUMSINGLE(VbArrayRef a) {
    return vb::guarded(0.0f, [&] { return listlib::sumArray<float>(a, VB_ELEMENT_SINGLE); });
}
