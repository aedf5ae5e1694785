/* LISTLIB's exports as a host calls them: each takes the reference of a one-dimensional host
 * array and reaches it through the services published on the calling thread (vbhost.h). */
#ifndef LISTLIB_H
#define LISTLIB_H

#include "vbhost.h"

VB_EXPORT void VB_CALL SORTSTRING(VbArrayRef a);
VB_EXPORT void VB_CALL SORTINTEGER(VbArrayRef a);
VB_EXPORT void VB_CALL SORTLONG(VbArrayRef a);
VB_EXPORT void VB_CALL SORTSINGLE(VbArrayRef a);
VB_EXPORT void VB_CALL SORTCURRENCY(VbArrayRef a);
VB_EXPORT float VB_CALL SUMINTEGER(VbArrayRef a);
VB_EXPORT float VB_CALL SUMLONG(VbArrayRef a);
VB_EXPORT float VB_CALL SUMSINGLE(VbArrayRef a);

#endif
