// Folder listings kept for every task and thread, the most recently used up to
// VDM_KEPT_FOLDERS folders and VDM_KEPT_LISTING_BYTES bytes in all (the last one used is kept
// whatever its size). When one answers a later request is the README's "When a kept listing
// answers": while it is settled (stampSettled and hostStampsTell) and its stamp is the folder's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "host/host_facts.h"
#include "names/folder_listing.h"
#include "names/listing_index.h"

namespace vdm::dos {

// A folder's listing, read once and never changed (but for its table of long names, made once
// at the first request that asks by one), so that any number of requests read it at once.
struct KeptListing {
    FolderStamp stamp;  // as it was before the entries were read; empty where none could be
    bool settled;       // it may answer later requests while the folder's stamp is the same
    std::shared_ptr<const HostFolder> hostFolder;  // the folder, where folders may stay open
    FolderListing listing;
    size_t longNameBytes;  // what the table of long names takes, counted from the start
    mutable std::once_flag indexed{};
    mutable std::optional<LongNames> longNameTable{};

    size_t bytes() const;
    const LongNames& longNames() const;
};

// Reads a listing of the open folder, with the folder kept in it where folders may stay open
// (open, else null). A folder whose stamp cannot be read (deleted meanwhile, or shown only
// through a redirected view) gets an empty stamp: its listing is never settled.
std::shared_ptr<const KeptListing> readListing(const HostFolder& read,
                                               std::shared_ptr<const HostFolder> open);

// Listings begun so far: a request that reads this before it reads a folder's stamp may take a
// listing begun after it, which shows the folder as it was during the request.
uint64_t listingsBegun();

// The listing of the folder whose stamp a request has just seen: a kept one that still holds,
// or one another request began reading after `since`, else the one `read` reads now (kept for
// later requests). Null when none can be read.
std::shared_ptr<const KeptListing> listingFor(
    const FolderStamp& seen, uint64_t since,
    const std::function<std::shared_ptr<const KeptListing>()>& read);

// Lets every kept listing go (VdmReset); listings being read are not kept either.
void forgetKeptListings();

}  // namespace vdm::dos
