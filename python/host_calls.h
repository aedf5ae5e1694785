/* libvbhost: LISTLIB's exports called on a program's own elements through a reference host
 * published for the one call, so that a scripting language makes one call per export and no
 * call back per element. */
#pragma once

#include <stddef.h>

#include "vbhost.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The elements one host array holds: its bounds are 16-bit indices. */
#define VB_HOST_ARRAY_LIMIT 65536

/* Sorts count packed elements of a numeric type in place with sort (SORTINTEGER, ...). Beyond
 * VB_HOST_ARRAY_LIMIT elements of a type whose equal elements are identical (Integer, Long,
 * Currency), each run of the limit is sorted with sort and the runs are merged; should a run
 * come back out of order, the elements are left as they were. Answers 0 when count is beyond
 * what the type takes, and nothing is called then; else 1. */
VB_VISIBLE int VbHostSortNumbers(void (*sort)(VbArrayRef), VbElementType type, void* elements,
                                 size_t count);

/* The answer of sum (SUMINTEGER, ...) for count packed elements of a numeric type, at most
 * VB_HOST_ARRAY_LIMIT; NaN beyond it, and nothing is called then. */
VB_VISIBLE float VbHostSumNumbers(float (*sum)(VbArrayRef), VbElementType type,
                                  const void* elements, size_t count);

/* Sorts count strings (texts[i] of lengths[i] bytes, at most VB_HOST_ARRAY_LIMIT) with sort
 * (SORTSTRING) and writes them as the array holds them afterwards, one after another, into
 * sorted (room for every text's bytes) and their lengths into sortedLengths. Answers 0, and
 * calls nothing, for too many strings; 0 also when what the array holds afterwards does not
 * fit that room; else 1. */
VB_VISIBLE int VbHostSortStrings(void (*sort)(VbArrayRef), size_t count, const char* const* texts,
                                 const uint16_t* lengths, char* sorted, uint16_t* sortedLengths);

#ifdef __cplusplus
}
#endif
