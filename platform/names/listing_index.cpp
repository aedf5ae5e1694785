/*
 * Binary searches over a listing's entries turn a pattern into an index range and a name into the
 * position after it. Long names go into an open-addressed table that holds entry indexes and no
 * text. A lookup therefore reads the names back from the listing, which must be the one the table
 * was built from.
 */
#include "names/listing_index.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/keyed_hash.h"
#include "host/host_facts.h"

namespace vdm::dos {
namespace {

// The first `length` characters of two names in the listing's order (as char compares).
bool before(const FcbName& a, const FcbName& b, size_t length) {
    return std::lexicographical_compare(a.begin(), a.begin() + static_cast<ptrdiff_t>(length),
                                        b.begin(), b.begin() + static_cast<ptrdiff_t>(length));
}

}  // namespace

EntryRange candidates(const FolderListing& listing, const FcbName& pattern) {
    // With the first ? at index 2 only two characters are compared; with it at index 0 all names
    // compare equal and the range is the whole listing.
    const size_t fixed =
        static_cast<size_t>(std::find(pattern.begin(), pattern.end(), '?') - pattern.begin());
    const auto& entries = listing.entries;
    const auto first = std::lower_bound(
        entries.begin(), entries.end(), pattern,
        [&](const FolderEntry& e, const FcbName& p) { return before(e.name, p, fixed); });
    const auto end = std::upper_bound(
        first, entries.end(), pattern,
        [&](const FcbName& p, const FolderEntry& e) { return before(p, e.name, fixed); });
    // Later characters are not checked here, so handOutNext still matches each entry against the
    // pattern.
    return {static_cast<uint32_t>(first - entries.begin()),
            static_cast<uint32_t>(end - entries.begin())};
}

// The name itself need not be listed, so a search can go on after an entry that has since gone.
uint32_t entryAfter(const FolderListing& listing, const FcbName& name) {
    const auto& entries = listing.entries;
    return static_cast<uint32_t>(
        std::upper_bound(entries.begin(), entries.end(), name,
                         [](const FcbName& n, const FolderEntry& e) { return n < e.name; }) -
        entries.begin());
}

size_t LongNames::slotsFor(const FolderListing& listing) {
    const auto& entries = listing.entries;
    const auto count = static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.longName; }));
    // A power of two lets a mask wrap the probe: 3 long names give 6, rounded up to 8 slots.
    return count == 0 ? 0 : std::bit_ceil(count * 2);  // at most half full
}

LongNames::LongNames(const FolderListing& listing) {
    const auto& entries = listing.entries;
    const size_t slots = slotsFor(listing);
    if (slots == 0) return;
    slots_.assign(slots, 0);
    const size_t mask = slots_.size() - 1;
    std::string key, other;
    for (uint32_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].longName) continue;
        const std::string_view host = listing.hostName(entries[i]);
        key.clear();
        hostNameKey(host, key);
        for (size_t at = keyedHash(key) & mask;; at = (at + 1) & mask) {
            uint32_t& slot = slots_[at];
            if (slot == 0) {
                slot = i + 1;
                break;
            }
            const FolderEntry& held = entries[slot - 1];
            other.clear();
            hostNameKey(listing.hostName(held), other);
            if (other != key) continue;
            // Equal keys share one slot, and replacing its index in place leaves other keys' probe
            // runs intact.
            if (host < listing.hostName(held)) slot = i + 1;
            break;
        }
    }
}

const FolderEntry* LongNames::find(const FolderListing& listing, std::string_view text) const {
    // Without slots the mask would wrap round and the probe read out of bounds.
    if (slots_.empty()) return nullptr;
    std::string key, other;
    hostNameKey(text, key);
    const size_t mask = slots_.size() - 1;
    // Nothing is ever removed, so an empty slot proves the key absent.
    for (size_t at = keyedHash(key) & mask; slots_[at] != 0; at = (at + 1) & mask) {
        const FolderEntry& entry = listing.entries[slots_[at] - 1];
        other.clear();
        hostNameKey(listing.hostName(entry), other);
        if (other == key) return &entry;
    }
    return nullptr;
}

}  // namespace vdm::dos
