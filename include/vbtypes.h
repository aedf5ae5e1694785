/* Host types and conventions shared by the four libraries and their hosts.
 * The types are those a Visual Basic Declare statement passes. */
#ifndef VBTYPES_H
#define VBTYPES_H

#include <stdint.h>

typedef int16_t VbInteger;  /* INTEGER */
typedef int32_t VbLong;     /* LONG */
typedef float VbSingle;     /* SINGLE */
typedef int64_t VbCurrency; /* CURRENCY: count of 1/10000 */

/* Truth values as Visual Basic knows them. */
#define VB_TRUE ((VbInteger)-1)
#define VB_FALSE ((VbInteger)0)

#ifdef __cplusplus
#define VB_EXTERN_C extern "C"
#else
#define VB_EXTERN_C
#endif

/* 32-bit Windows removes the arguments in the callee, as the 16-bit PASCAL convention did. */
#if defined(_WIN32) && !defined(_WIN64)
#define VB_CALL __stdcall
#else
#define VB_CALL
#endif

#if defined(_WIN32)
#define VB_VISIBLE __declspec(dllexport)
#else
#define VB_VISIBLE __attribute__((visibility("default")))
#endif

/* Marks a library export: unmangled, visible, in the host's calling convention. */
#define VB_EXPORT VB_EXTERN_C VB_VISIBLE

#endif
