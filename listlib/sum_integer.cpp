/*
 * Sums INTEGER elements in SINGLE precision; totals beyond 16777216 may be rounded.
 */
#include "listlib.h"
#include "sum_array.h"

float SUMINTEGER(VbArrayRef a) {
    return listlib::sumArray<int16_t>(a, VB_ELEMENT_INTEGER);
}
