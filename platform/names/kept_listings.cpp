#include "names/kept_listings.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "vdm.h"

namespace vdm::dos {
namespace {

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

struct Kept {
    std::mutex lock;
    std::condition_variable read;  // a reading has ended
    std::unordered_map<FolderId, Slot, FolderIdHash> slots;
    size_t bytes = 0;
    size_t listings = 0;
    uint64_t uses = 0;
};

constinit std::atomic<uint64_t> begun{0};

// Constructed on first use, so that the machine's reset may reach it before this file's
// initialisers have run.
Kept& kept() {
    static Kept k;
    return k;
}

FolderId idOf(const FolderStamp& stamp) {
    return {stamp.volume, stamp.id};
}

void drop(Kept& k, Slot& slot) {
    k.bytes -= slot.bytes;
    k.listings -= slot.listing ? 1 : 0;
    slot.listing.reset();
    slot.bytes = 0;
}

// The least recently used listings go until the rest are within bounds; the one just used
// stays whatever its size.
void evict(Kept& k, const FolderId& newest) {
    while (k.listings > VDM_KEPT_FOLDERS || k.bytes > VDM_KEPT_LISTING_BYTES) {
        auto oldest = k.slots.end();
        for (auto at = k.slots.begin(); at != k.slots.end(); ++at)
            if (at->second.listing && !(at->first == newest) &&
                (oldest == k.slots.end() || at->second.used < oldest->second.used))
                oldest = at;
        if (oldest == k.slots.end()) return;
        drop(k, oldest->second);
        if (!oldest->second.reading) k.slots.erase(oldest);
    }
}

}  // namespace

size_t KeptListing::bytes() const {
    return sizeof *this + roomBytes(listing.entries) + blockBytes(listing.names.capacity() + 1) +
           longNameBytes;
}

const LongNames& KeptListing::longNames() const {
    std::call_once(indexed, [&] { longNameTable.emplace(listing); });
    return *longNameTable;
}

std::shared_ptr<const KeptListing> readListing(const HostFolder& read,
                                               std::shared_ptr<const HostFolder> open) {
    const int64_t listed = hostChangeClock();
    const auto stamp = hostFolderStamp(read);
    FolderListing listing;
    listFolder(read, listing);
    const bool settled = stamp && stampSettled(*stamp, listed) && hostStampsTell(read);
    const size_t longNameBytes = LongNames::bytesFor(listing);
    // Not make_shared: a search's weak reference then keeps only the count, not the listing.
    return std::shared_ptr<const KeptListing>(new KeptListing{stamp.value_or(FolderStamp{}),
                                                              settled, std::move(open),
                                                              std::move(listing), longNameBytes});
}

uint64_t listingsBegun() {
    return begun.load(std::memory_order_acquire);
}

std::shared_ptr<const KeptListing> listingFor(
    const FolderStamp& seen, uint64_t since,
    const std::function<std::shared_ptr<const KeptListing>()>& read) {
    Kept& k = kept();
    const FolderId id = idOf(seen);
    std::unique_lock guard(k.lock);
    Slot& slot = k.slots[id];
    slot.used = ++k.uses;
    const auto holds = [&](const std::shared_ptr<const KeptListing>& listing) {
        return listing && listing->settled && listing->stamp == seen;
    };
    if (holds(slot.listing)) return slot.listing;
    // A listing being read serves where it began after this request did, or where it holds as
    // a kept one would; unless the other request found another folder in this one's place.
    if (const auto reading = slot.reading) {
        k.read.wait(guard, [&] { return reading->done; });
        const auto& listing = reading->listing;
        if (listing && idOf(listing->stamp) == id && (reading->ticket > since || holds(listing)))
            return listing;
    }
    const auto reading = std::make_shared<Reading>();
    reading->ticket = begun.fetch_add(1, std::memory_order_acq_rel) + 1;
    k.slots[id].reading = reading;  // the slot may have gone while a wait let the lock go
    guard.unlock();

    // Whatever becomes of the reading (a failure, an exception), the requests waiting for it
    // go on and its slot is left as a later request expects.
    struct End {
        Kept& k;
        const FolderId& id;
        const std::shared_ptr<Reading>& reading;
        std::shared_ptr<const KeptListing> listing;
        ~End() {
            std::lock_guard ended(k.lock);
            reading->listing = listing;
            reading->done = true;
            k.read.notify_all();
            // Kept only where the slot is still this reading's (no reset, no later reading) and
            // the listing is of the folder whose stamp was seen.
            const auto at = k.slots.find(id);
            if (at == k.slots.end() || at->second.reading != reading) return;
            at->second.reading.reset();
            if (listing && idOf(listing->stamp) == id) {
                drop(k, at->second);
                at->second.listing = listing;
                at->second.bytes = listing->bytes();
                k.bytes += at->second.bytes;
                ++k.listings;
                evict(k, id);
            } else if (!at->second.listing) {
                k.slots.erase(at);
            }
        }
    } end{k, id, reading, nullptr};
    end.listing = read();
    return end.listing;
}

void forgetKeptListings() {
    Kept& k = kept();
    std::lock_guard guard(k.lock);
    k.slots.clear();
    k.bytes = 0;
    k.listings = 0;
}

}  // namespace vdm::dos
