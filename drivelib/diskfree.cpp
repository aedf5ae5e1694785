/*
 * Gives the drive's free bytes by selecting the free cluster count in diskBytes.
 */
#include "disk_space.h"
#include "drivelib.h"

VB_EXPORT VbLong VB_CALL DISKFREE(VbInteger drive) {
    return drivelib::diskBytes(drive, drivelib::ClusterCount::kFree);
}
