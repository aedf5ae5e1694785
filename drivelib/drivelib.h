/* DRIVELIB's exports as a host calls them: the DOS version, disk space, the volume serial
 * number and whether a file or folder exists, each answered by the platform's DOS. */
#ifndef DRIVELIB_H
#define DRIVELIB_H

#include "vbtypes.h"

VB_EXPORT VbInteger VB_CALL DOSVERSION(void);
VB_EXPORT VbLong VB_CALL DISKSERIAL(VbInteger drive);
VB_EXPORT VbLong VB_CALL DISKFREE(VbInteger drive);
VB_EXPORT VbLong VB_CALL DISKSIZE(VbInteger drive);
VB_EXPORT VbInteger VB_CALL EXIST(const char* name);

#endif
