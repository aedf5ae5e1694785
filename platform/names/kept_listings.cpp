#include "names/kept_listings.h"

#include <mutex>

#include "vdm.h"

namespace vdm::dos {

// Made on first use, so that the machine's reset may reach it before this file's initialisers
// have run.
KeptListings& KeptListings::instance() {
    static KeptListings listings;
    return listings;
}

void KeptListings::drop(Slot& slot) {
    bytes_ -= slot.bytes;
    listings_ -= slot.listing ? 1 : 0;
    slot.listing.reset();
    slot.bytes = 0;
}

// The least recently used listings go until the rest are within bounds; the one just used
// stays whatever its size.
void KeptListings::evict(const FolderId& newest) {
    while (listings_ > VDM_KEPT_FOLDERS || bytes_ > VDM_KEPT_LISTING_BYTES) {
        auto oldest = slots_.end();
        for (auto at = slots_.begin(); at != slots_.end(); ++at)
            if (at->second.listing && !(at->first == newest) &&
                (oldest == slots_.end() || at->second.used < oldest->second.used))
                oldest = at;
        if (oldest == slots_.end()) return;
        drop(oldest->second);
        if (!oldest->second.reading) slots_.erase(oldest);
    }
}

size_t KeptListing::bytes() const {
    return sizeof *this + roomBytes(entries) + blockBytes(names.capacity() + 1) + longNameBytes;
}

const LongNames& KeptListing::longNames() const {
    std::call_once(indexed, [&] { longNameTable.emplace(*this); });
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
    return std::shared_ptr<const KeptListing>(new KeptListing{{std::move(listing)},
                                                              stamp.value_or(FolderStamp{}),
                                                              settled,
                                                              std::move(open),
                                                              longNameBytes});
}

std::shared_ptr<const KeptListing> KeptListings::listingFor(
    const FolderStamp& seen, uint64_t since,
    const std::function<std::shared_ptr<const KeptListing>()>& read) {
    const FolderId id = idOf(seen);
    std::unique_lock guard(lock_);
    Slot& slot = slots_[id];
    slot.used = ++uses_;
    const auto holds = [&](const std::shared_ptr<const KeptListing>& listing) {
        return listing && listing->settled && listing->stamp == seen;
    };
    if (holds(slot.listing)) return slot.listing;
    // A listing being read serves where it began after this request did, or where it holds as
    // a kept one would; unless the other request found another folder in this one's place.
    if (const auto reading = slot.reading) {
        readingEnded_.wait(guard, [&] { return reading->done; });
        const auto& listing = reading->listing;
        if (listing && idOf(listing->stamp) == id && (reading->ticket > since || holds(listing)))
            return listing;
    }
    const auto reading = std::make_shared<Reading>();
    reading->ticket = begun_.fetch_add(1, std::memory_order_acq_rel) + 1;
    slots_[id].reading = reading;  // the slot may have gone while a wait let the lock go
    guard.unlock();
    std::shared_ptr<const KeptListing> listing;
    try {
        listing = read();
    } catch (...) {
        end(id, reading, nullptr);
        throw;
    }
    end(id, reading, listing);
    return listing;
}

void KeptListings::end(const FolderId& id, const std::shared_ptr<Reading>& reading,
                       std::shared_ptr<const KeptListing> listing) {
    std::lock_guard ended(lock_);
    reading->listing = listing;
    reading->done = true;
    readingEnded_.notify_all();
    // Kept only where the slot is still this reading's (no reset, no later reading) and the
    // listing is of the folder whose stamp was seen.
    const auto at = slots_.find(id);
    if (at == slots_.end() || at->second.reading != reading) return;
    at->second.reading.reset();
    if (listing && idOf(listing->stamp) == id) {
        drop(at->second);
        at->second.bytes = listing->bytes();
        at->second.listing = std::move(listing);
        bytes_ += at->second.bytes;
        ++listings_;
        evict(id);
    } else if (!at->second.listing) {
        slots_.erase(at);
    }
}

void KeptListings::reset() {
    std::lock_guard guard(lock_);
    slots_.clear();
    bytes_ = 0;
    listings_ = 0;
}

}  // namespace vdm::dos
