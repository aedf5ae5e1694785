/*
 * Sums SINGLE elements in index order, which can affect the rounded total.
 */
#include "listlib.h"
#include "sum_array.h"

float SUMSINGLE(VbArrayRef a) {
    return listlib::sumArray<float>(a, VB_ELEMENT_SINGLE);
}
