/* The host-service binding: the five services a Visual Basic host offers to libraries,
 * published per calling thread. */
#ifndef VBHOST_H
#define VBHOST_H

#include <stddef.h>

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

/* HOSTSTRINGRESIZE may answer anything: LISTLIB never looks at the answer. After the resize
 * of a non-empty string it reads the length back with one HOSTSTRINGREAD and writes the bytes
 * only when the string has the new length, so that nothing is ever written past the host's
 * string. */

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

/* The bytes of one element of a numeric type as a host array holds it (2, 4, 4 or 8); 0 for
 * VB_ELEMENT_STRING, whose element is whatever the host keeps a string in, and for any other
 * value. */
static inline size_t VbNumericElementSize(VbElementType type) {
    switch (type) {
        case VB_ELEMENT_INTEGER:
            return 2;
        case VB_ELEMENT_LONG:
        case VB_ELEMENT_SINGLE:
            return 4;
        case VB_ELEMENT_CURRENCY:
            return 8;
        case VB_ELEMENT_STRING:
            break;
    }
    return 0;
}

#ifdef _WIN32
/* On a thread that has published no table, LISTLIB reaches Visual Basic's own arrays (OLE
 * Automation's SAFEARRAYs) through the binding's own path, which is not bound by the
 * services' 16-bit indices: the reference an export receives is what Visual Basic passes for
 * A(), the address of the array variable (SAFEARRAY**), and String elements are BSTRs
 * holding ANSI bytes. */
typedef struct VbArrayBlock {
    /* The element of the lowest index; the others follow it in index order, size bytes
     * apart (a BSTR each for VB_ELEMENT_STRING). */
    void* elements;
    size_t count, size;
    /* VB_ELEMENT_STRING only: the text of the string in an element and its length in bytes;
     * null for no text (a null BSTR). */
    const char* (*text)(const void* element, size_t* length);
} VbArrayBlock;

/* Lays out the array a reference names and answers 0 when it is a one-dimensional array of
 * elements of the type, with any bounds, or an array never dimensioned (no elements);
 * otherwise it leaves the block empty and answers ERROR_INVALID_PARAMETER. A sort writes
 * numbers back in place and moves the BSTRs of a String array into their new places. */
VB_VISIBLE uint32_t VB_CALL VbSafeArrayBlock(VbArrayRef array, VbElementType type,
                                             VbArrayBlock* block);

/* Returns the calling thread to Visual Basic's arrays after a VbSetHostServices: the same as
 * VbSetHostServices(NULL). */
VB_VISIBLE void VB_CALL VbUseSafeArrays(void);
#endif

#ifdef __cplusplus
}
#endif

#endif
