// Finding entries in a folder's listing without a walk over it: by DOS name or pattern in the
// entries' own order (they are sorted by DOS name), and by long name in a hash table whose hash
// is keyed per process, so that no names chosen in advance crowd into one run of its slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/page_allocator.h"
#include "names/folder_listing.h"

namespace vdm::dos {

// The entries a pattern can match, as a range of the listing's: those whose names start with
// the pattern's characters up to its first ?. An exact name's range holds its entry or none.
struct EntryRange {
    uint32_t first;
    uint32_t end;
};
EntryRange candidates(const FolderListing& listing, const FcbName& pattern);

// The first entry whose name comes after name: where a search goes on after it.
uint32_t entryAfter(const FolderListing& listing, const FcbName& name);

// The entries whose host names are no valid 8.3 names (the only ones a name that is no DOS name
// can name), by their host names as the host compares them.
class LongNames {
  public:
    explicit LongNames(const FolderListing& listing);
    // The entry that text names; of several (a host that tells case apart), the first in
    // host-name order. Null when none does.
    const FolderEntry* find(const FolderListing& listing, std::string_view text) const;
    // What the table of a listing takes, before it is made.
    static size_t bytesFor(const FolderListing& listing) {
        return blockBytes(slotsFor(listing) * sizeof(uint32_t));
    }

  private:
    static size_t slotsFor(const FolderListing& listing);

    PagedVector<uint32_t> slots_;  // an entry's index + 1, or 0 for an empty slot
};

}  // namespace vdm::dos
