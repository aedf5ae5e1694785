// Host folders as DOS sees them: entries under 8.3 names, reached one component at a time
// from the drive's folder, never through a symbolic link, so nothing leads outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"
#include "dos/short_names.h"

namespace vdm::dos {

// Directory entry attributes.
enum Attribute : uint8_t {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kVolumeLabel = 0x08,
    kDirectory = 0x10,
    kArchive = 0x20,
    kDevice = 0x40,
};

// The folder that the DOS names lead to from the drive's folder, open on its own; closed
// (false) when one of them is missing or is not a folder, or the drive's folder is deleted.
// Lists the folders on the way in scratch.
HostFolder openFolder(const HostFolder& root, const std::vector<FcbName>& folder,
                      FolderListing& scratch);

}  // namespace vdm::dos
