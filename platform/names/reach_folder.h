// A DOS path's folders followed from the drive's host folder, one component at a time, never
// through a symbolic link, so nothing leads outside it; the entry each component names.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/host_facts.h"
#include "names/fcb_name.h"
#include "names/kept_listings.h"

namespace vdm::dos {

// A folder as one request reaches it: its listing, and the host folder: the listing's where
// folders may stay open, else open for this request alone (the drive's own for its root).
struct ReachedFolder {
    std::shared_ptr<const KeptListing> listing;
    std::shared_ptr<const HostFolder> hostFolder;
};

// The entry a component names in a listing: by its DOS name, else by its long name.
const FolderEntry* entryNamed(const KeptListing& listing, const PathComponent& component);

// An entry that no name of the folder's listing names but the host finds by the component
// (hostEntryNamed): in a folder of the host's own drives asked by the component as the request
// gave it, as the host's path functions take it; elsewhere by its DOS name. The listed entry
// that the host's answer is, under its DOS name; else, where the host's answer is a folder, that
// folder, under unlistedName (what no listing shows counts only as a folder: a file that Windows
// finds by a name no folder lists is a device).
struct FoundByHost {
    const FolderEntry* listed;  // null for a folder that no listing shows
    std::string host;           // its host name, to reach it by
    FcbName name;
};
std::optional<FoundByHost> entryFoundByHost(const KeptListing& listing,
                                            const HostFolder& hostFolder,
                                            const PathComponent& component);

// The folder that the folders' components lead to from root, the drive's folder. Each
// component's DOS name (for a long name, its entry's) goes into dosNames when one is given. None
// when one of them is missing or is not a folder, or the drive's folder has been deleted.
std::optional<ReachedFolder> reachFolder(const std::shared_ptr<const HostFolder>& root,
                                         std::span<const PathComponent> folders,
                                         std::vector<FcbName>* dosNames = nullptr);

}  // namespace vdm::dos
