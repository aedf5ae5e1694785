// Folder listings kept for every task and thread, the most recently used up to
// VDM_KEPT_FOLDERS folders and VDM_KEPT_LISTING_BYTES bytes in all (the last one used is kept
// whatever its size). When one answers a later request is the README's "When a kept listing
// answers": while it is settled (stampSettled and hostStampsTell) and its stamp is the folder's.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "host/host_facts.h"
#include "names/folder_listing.h"
#include "names/listing_index.h"

namespace vdm::dos {

// A folder's listing, read once and never changed (but for its table of long names, made once
// at the first request that asks by one), so that any number of requests read it at once; with
// the folder's stamp it answers later requests by.
struct KeptListing : FolderListing {
    FolderStamp stamp;  // as it was before the entries were read; empty where none could be
    bool settled;       // it may answer later requests while the folder's stamp is the same
    std::shared_ptr<const HostFolder> hostFolder;  // the folder, where folders may stay open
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

// The kept listings, shared by every task and thread, as a part of the machine.
class KeptListings {
  public:
    static KeptListings& instance();

    // Listings begun so far: a request that reads this before it reads a folder's stamp may
    // take a listing begun after it, which shows the folder as it was during the request.
    uint64_t begun() const { return begun_.load(std::memory_order_acquire); }
    // The listing of the folder whose stamp a request has just seen: a kept one that still
    // holds, or one another request began reading after `since`, else the one `read` reads now
    // (kept for later requests). Null when none can be read.
    std::shared_ptr<const KeptListing> listingFor(
        const FolderStamp& seen, uint64_t since,
        const std::function<std::shared_ptr<const KeptListing>()>& read);
    // Every kept listing goes (VdmReset); listings being read are not kept either.
    void reset();

  private:
    // A listing being read, which requests that began before it may wait for.
    struct Reading {
        uint64_t ticket;
        bool done = false;
        std::shared_ptr<const KeptListing> listing;
    };
    struct FolderId {
        uint64_t volume, id;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        size_t operator()(const FolderId& f) const {
            const uint64_t x = (f.volume * 0x9E3779B97F4A7C15u) ^ f.id;
            return static_cast<size_t>(x ^ (x >> 29));
        }
    };
    struct Slot {
        std::shared_ptr<const KeptListing> listing;  // null while the first is read
        size_t bytes = 0;
        uint64_t used = 0;  // when it was last asked for
        std::shared_ptr<Reading> reading;
    };

    KeptListings() = default;
    static FolderId idOf(const FolderStamp& stamp) { return {stamp.volume, stamp.id}; }
    void drop(Slot& slot);
    void evict(const FolderId& newest);
    // The reading's end, whatever became of it (a failure, an exception): the requests waiting
    // for it go on, and its slot is left as a later request expects.
    void end(const FolderId& id, const std::shared_ptr<Reading>& reading,
             std::shared_ptr<const KeptListing> listing);

    std::mutex lock_;
    std::condition_variable readingEnded_;
    std::unordered_map<FolderId, Slot, FolderIdHash> slots_;
    size_t bytes_ = 0;
    size_t listings_ = 0;
    uint64_t uses_ = 0;
    std::atomic<uint64_t> begun_{0};
};

}  // namespace vdm::dos
