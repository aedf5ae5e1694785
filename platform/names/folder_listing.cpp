#include "names/folder_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "names/attributes.h"
#include "names/short_names.h"

namespace vdm::dos {
namespace {

// An entry's place in the order being sorted: its name as two integers, its index.
struct SortRecord {
    uint64_t high;
    uint32_t low;
    uint32_t index;
};

// Room for sorting a listing's entries, used by each of its sorts.
struct SortRoom {
    PagedVector<SortRecord> order;
    PagedVector<SortRecord> scattered;
    PagedVector<FolderEntry> spare;
};

// The records' keys as 12 bytes, the least significant first: low's 4 (a name's 3 and the bit
// above them), then high's 8.
constexpr size_t kKeyBytes = 12;
uint8_t keyByte(const SortRecord& r, size_t byte) {
    return static_cast<uint8_t>(byte < 4 ? r.low >> (8 * byte) : r.high >> (8 * (byte - 4)));
}

// Sorts the records by key, keeping the order of equal keys: a counting pass per byte, least
// significant first, over the bytes that differ among them (a folder's names share most of
// theirs). Linear in the records, where comparing sorts mispredict a branch at every step.
void sortByKey(PagedVector<SortRecord>& order, PagedVector<SortRecord>& scattered) {
    std::vector<std::array<uint32_t, 256>> counts(kKeyBytes);
    for (const SortRecord& r : order)
        for (size_t byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][keyByte(r, byte)];
    scattered.resize(order.size());
    for (size_t byte = 0; byte < kKeyBytes; ++byte) {
        auto& count = counts[byte];
        if (std::ranges::find(count, order.size()) != count.end()) continue;  // one value
        uint32_t at = 0;
        for (uint32_t& c : count) at += std::exchange(c, at);
        for (const SortRecord& r : order) scattered[count[keyByte(r, byte)]++] = r;
        order.swap(scattered);
    }
}

// Sorts the entries by name, ties by host name; with unnamedLast, the entries still to be
// given an alias come after all others. The names are made integers once, not at every
// comparison, and the entries are moved once, to their places.
void sortEntries(FolderListing& listing, bool unnamedLast, SortRoom& room) {
    auto& entries = listing.entries;
    auto& order = room.order;
    order.clear();
    order.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto index = static_cast<uint32_t>(i);
        // Beyond every name's key: a name's low part has 24 bits.
        if (unnamedLast && entries[i].name == kNoName) {
            order.push_back({UINT64_MAX, uint32_t{1} << 24, index});
            continue;
        }
        const OrderKey key = orderKey(entries[i].name);
        order.push_back({key.high, key.low, index});
    }
    sortByKey(order, room.scattered);
    // Records of one key, by host name.
    const auto host = [&](const SortRecord& r) { return listing.hostName(entries[r.index]); };
    const auto sameKey = [](const SortRecord& a, const SortRecord& b) {
        return a.high == b.high && a.low == b.low;
    };
    for (auto run = order.begin(); run != order.end();) {
        const auto end = std::find_if_not(run, order.end(),
                                          [&](const SortRecord& r) { return sameKey(r, *run); });
        if (end - run > 1)
            std::sort(run, end,
                      [&](const SortRecord& a, const SortRecord& b) { return host(a) < host(b); });
        run = end;
    }
    auto& sorted = room.spare;
    sorted.clear();
    sorted.reserve(entries.size());
    for (const SortRecord& r : order) sorted.push_back(entries[r.index]);
    entries.swap(sorted);
}

}  // namespace

void listEntries(const EntrySource& read, FolderListing& listing) {
    std::vector<FcbName> taken;  // short names Windows finds entries by that no alias may be
    read([&](const HostEntry& host) {
        if (const auto hashed = shortNameOf(host.hashedShortName)) taken.push_back(*hashed);
        uint8_t attributes = host.folder ? kDirectory : kArchive;
        if (host.hidden) attributes |= kHidden;
        if (host.system) attributes |= kSystem;
        const auto own = shortNameOf(host.name);
        const auto name = own ? own : shortNameOf(host.shortName);
        listing.entries.push_back({name.value_or(kNoName), attributes, !own,
                                   static_cast<uint16_t>(host.name.size()),
                                   listing.addName(host.name)});
    });

    listing.names.shrink_to_fit();
    // Named entries by name, then host name; unnamed ones (all of one blank name) after them
    // by host name.
    auto& entries = listing.entries;
    SortRoom room;
    sortEntries(listing, true, room);
    const auto named = static_cast<size_t>(std::ranges::find(entries, kNoName, &FolderEntry::name) -
                                           entries.begin());
    // Of two names that differ in case only (or a volume's short name that is another entry's
    // own name), the first in host-name order keeps it; the others join the unnamed ones.
    size_t twins = 0;
    for (size_t i = 1, first = 0; i < named; ++i) {
        if (entries[i].name != entries[first].name) {
            first = i;
            continue;
        }
        entries[i].longName = true;
        entries[i].name = kNoName;
        ++twins;
    }
    if (twins) sortEntries(listing, true, room);
    const size_t ownNames = named - twins;
    if (ownNames < entries.size()) {
        giveAliases(listing, ownNames, taken);
        sortEntries(listing, false, room);
    }
    entries.shrink_to_fit();  // the room a listing holds is its entries' own
}

}  // namespace vdm::dos
