/* The host-service binding: the five services a Visual Basic host offers to libraries,
 * published per calling thread. */
#ifndef VBHOST_H
#define VBHOST_H

#include "vbtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a host passes for an array: its own reference, pointer-wide (32 bits on 32-bit builds,
 * an address on 64-bit ones, where a Visual Basic host passes its array variable's address).
 * LISTLIB hands it back to the services unchanged. */
typedef uintptr_t VbArrayRef;

/* The services use C's calling convention on every system: C, C++, Python and Gambas hosts
 * publish them. */
typedef struct VbHostServices {
    uint32_t (*HOSTARRAYBOUNDS)(VbArrayRef array, int16_t dimension);                   /* 144h */
    void* (*HOSTARRAYELEMENT)(VbArrayRef array, int16_t count, const int16_t* indices); /* 140h */
    const char* (*HOSTSTRINGREAD)(void* element, uint16_t* length);                     /* 134h */
    uint16_t (*HOSTSTRINGRESIZE)(void* element, uint16_t length);                       /* 130h */
    char* (*HOSTSTRINGTEXT)(void* element);                                             /* 05Ch */
} VbHostServices;

/* HOSTSTRINGRESIZE may answer anything. When it answers the new length, LISTLIB writes the
 * string's bytes at once; after any other answer (0 included) it reads the length back with
 * one HOSTSTRINGREAD and writes the bytes only when the string has the new length, so that
 * nothing is ever written past the host's string. */

/* Per calling thread; returns the table it replaces. */
VB_VISIBLE const VbHostServices* VB_CALL VbSetHostServices(const VbHostServices* services);
VB_VISIBLE const VbHostServices* VB_CALL VbGetHostServices(void);

/* The element types of LISTLIB's exports, numbered as OLE Automation numbers them. */
typedef enum VbElementType {
    VB_ELEMENT_INTEGER = 2,
    VB_ELEMENT_LONG = 3,
    VB_ELEMENT_SINGLE = 4,
    VB_ELEMENT_CURRENCY = 6,
    VB_ELEMENT_STRING = 8
} VbElementType;

/* LISTLIB names its export's element type on the calling thread before it takes the array's
 * bounds. Services that see the array's own layout (those of VbUseSafeArrays) answer an
 * array of another type as having no elements; a published table never sees it. */
VB_VISIBLE void VB_CALL VbExpectElementType(VbElementType type);

#ifdef _WIN32
/* Publishes for the calling thread services over OLE Automation arrays: the reference an
 * export receives is what Visual Basic passes for A(), the address of the array variable
 * (SAFEARRAY**), and String elements are BSTRs holding ANSI bytes. */
VB_VISIBLE void VB_CALL VbUseSafeArrays(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
