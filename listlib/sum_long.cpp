/*
 * Sums LONG elements in SINGLE precision; 16777217 alone already returns 16777216.
 */
#include "listlib.h"
#include "sum_array.h"

float SUMLONG(VbArrayRef a) {
    return listlib::sumArray<int32_t>(a, VB_ELEMENT_LONG);
}
