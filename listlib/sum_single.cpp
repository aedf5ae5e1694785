#include "listlib.h"
#include "outcome.h"
#include "sum_array.h"

float SUMSINGLE(VbArrayRef a) {
    float total = 0.0f;
    listlib::guardedExport([&] { return listlib::sumArray<float>(a, VB_ELEMENT_SINGLE, total); });
    return total;
}
