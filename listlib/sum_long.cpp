#include "listlib.h"
#include "outcome.h"
#include "sum_array.h"

float SUMLONG(VbArrayRef a) {
    float total = 0.0f;
    listlib::guardedExport([&] { return listlib::sumArray<int32_t>(a, VB_ELEMENT_LONG, total); });
    return total;
}
