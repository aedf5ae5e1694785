// Host folders as DOS sees them: entries under 8.3 names, reached one component at a time
// from the drive's folder, never through a symbolic link, so nothing leads outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"
#include "dos/short_names.h"
#include "win16.h"

namespace vdm::dos {

// Directory entry attributes; kDevice marks a device found by name, in no folder.
enum Attribute : uint8_t {
    kReadOnly = VDM_ATTRIBUTE_READ_ONLY,
    kHidden = VDM_ATTRIBUTE_HIDDEN,
    kSystem = VDM_ATTRIBUTE_SYSTEM,
    kVolumeLabel = VDM_ATTRIBUTE_VOLUME_LABEL,
    kDirectory = VDM_ATTRIBUTE_DIRECTORY,
    kArchive = VDM_ATTRIBUTE_ARCHIVE,
    kDevice = 0x40,
};

// The folder that the DOS names lead to from the drive's folder, open on its own; closed
// (false) when one of them is missing or is not a folder, or the drive's folder is deleted.
// Lists the folders on the way in scratch.
HostFolder openFolder(const HostFolder& root, const std::vector<FcbName>& folder,
                      FolderListing& scratch);

}  // namespace vdm::dos
