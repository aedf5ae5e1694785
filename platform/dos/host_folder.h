// Host folders as DOS sees them: entries under 8.3 names, reached one component at a time
// from the drive's folder, never through a symbolic link, so nothing leads outside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"
#include "dos/kept_listings.h"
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

// A folder as one request reaches it: its listing, and the folder itself: the listing's where
// folders may stay open, else open for this request alone (the drive's own for its root).
struct ReachedFolder {
    std::shared_ptr<const KeptListing> listing;
    std::shared_ptr<const HostFolder> folder;
};

// The entry a component names in a listing: by its DOS name, else by its long name.
const FolderEntry* entryNamed(const KeptListing& listing, const PathComponent& component);

// The folder that the components lead to from the drive's folder. Each component's DOS name
// (for a long name, its entry's) goes into dosPath when one is given. None when one of them is
// missing or is not a folder, or the drive's folder has been deleted.
std::optional<ReachedFolder> reachFolder(const std::shared_ptr<const HostFolder>& root,
                                         std::span<const PathComponent> path,
                                         std::vector<FcbName>* dosPath = nullptr);

}  // namespace vdm::dos
