#include "listlib.h"
#include "outcome.h"
#include "sum_array.h"

float SUMINTEGER(VbArrayRef a) {
    float total = 0.0f;
    listlib::guardedExport(
        [&] { return listlib::sumArray<int16_t>(a, VB_ELEMENT_INTEGER, total); });
    return total;
}
