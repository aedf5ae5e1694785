// A directory entry's attribute bits, as DOS keeps them.
#pragma once

#include <cstdint>

#include "win16.h"

namespace vdm::dos {

// kDevice marks a device found by name, in no folder.
enum Attribute : uint8_t {
    kReadOnly = VDM_ATTRIBUTE_READ_ONLY,
    kHidden = VDM_ATTRIBUTE_HIDDEN,
    kSystem = VDM_ATTRIBUTE_SYSTEM,
    kVolumeLabel = VDM_ATTRIBUTE_VOLUME_LABEL,
    kDirectory = VDM_ATTRIBUTE_DIRECTORY,
    kArchive = VDM_ATTRIBUTE_ARCHIVE,
    kDevice = 0x40,
};

}  // namespace vdm::dos
