/* MEMIOLIB's exports: a byte of real-mode memory by segment and offset, a byte on an I/O
 * port. Every argument is an INTEGER whose 16 bits are read as unsigned. */
#ifndef MEMIOLIB_H
#define MEMIOLIB_H

#include "vbtypes.h"

VB_EXPORT VbInteger VB_CALL PEEK(VbInteger segment, VbInteger offset);
VB_EXPORT void VB_CALL POKE(VbInteger segment, VbInteger offset, VbInteger value);
VB_EXPORT void VB_CALL OUT(VbInteger port, VbInteger value);
VB_EXPORT VbInteger VB_CALL INP(VbInteger port);

#endif
