/*
 * Gives the drive's capacity by selecting the total cluster count in diskBytes.
 */
#include "disk_space.h"
#include "drivelib.h"

VB_EXPORT VbLong VB_CALL DISKSIZE(VbInteger drive) {
    return drivelib::diskBytes(drive, drivelib::ClusterCount::kTotal);
}
