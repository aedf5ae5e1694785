#include "drivelib.h"

VB_EXPORT int32_t VB_CALL DISKFREE(int16_t drive) {
    return drivelib::diskBytes(drive, drivelib::ClusterCount::Free);
}
