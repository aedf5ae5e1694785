/* The host-service binding: the five services a Visual Basic host offered to libraries,
 * published per calling thread. */
#ifndef VBHOST_H
#define VBHOST_H

#include "vbtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t VbArrayRef;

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
VB_VISIBLE const VbHostServices* VbSetHostServices(const VbHostServices* services);
VB_VISIBLE const VbHostServices* VbGetHostServices(void);

#ifdef __cplusplus
}
#endif

#endif
