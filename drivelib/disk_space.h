// The one request behind DISKFREE and DISKSIZE: DOS's free space of a drive.
#pragma once

#include <cstdint>

namespace drivelib {

enum class ClusterCount { kFree, kTotal };
// DISKFREE and DISKSIZE: bytes in the drive's free or total clusters, or -1.
int32_t diskBytes(int16_t drive, ClusterCount which);

}  // namespace drivelib
