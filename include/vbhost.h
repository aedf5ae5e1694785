/* The host-service binding: the five services a Visual Basic host offered to libraries,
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

/* HOSTSTRINGRESIZE answers 0 or the string's new length when it resized the string; any
 * other answer tells LISTLIB the resize failed, and it then writes no bytes past the host's
 * string. */

/* Per calling thread; returns the table it replaces. */
VB_VISIBLE const VbHostServices* VB_CALL VbSetHostServices(const VbHostServices* services);
VB_VISIBLE const VbHostServices* VB_CALL VbGetHostServices(void);

#ifdef __cplusplus
}
#endif

#endif
