#include "drivelib.h"

VB_EXPORT int32_t VB_CALL DISKSIZE(int16_t drive) {
    return drivelib::diskBytes(drive, drivelib::ClusterCount::Total);
}
