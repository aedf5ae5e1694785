// The task's directory search: its transfer area and the entries its last find first
// matched, which find next hands out one by one.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "dos/host_folder.h"
#include "win16.h"

namespace vdm::dos {

#pragma pack(push, 1)
// What DOS keeps of a search in the reserved bytes of the transfer area: a position among
// the task's matches (an index, not a pointer), so find next goes on in constant time.
struct SearchRecord {
    uint8_t drive;       // 00h: 1 = A:, 0 = no search
    char pattern[11];    // 01h: the last component in fixed form
    uint8_t attributes;  // 0Ch: the search attributes asked for
    uint32_t position;   // 0Dh: the next match to hand out
    uint32_t search;     // 11h: the serial of the task's search this record belongs to
};
#pragma pack(pop)
static_assert(offsetof(SearchRecord, pattern) == 0x01);
static_assert(offsetof(SearchRecord, attributes) == 0x0C);
static_assert(offsetof(SearchRecord, position) == 0x0D);
static_assert(offsetof(SearchRecord, search) == 0x11);
static_assert(sizeof(SearchRecord) == sizeof(VdmDiskTransferArea::reserved));

struct Search {
    uint32_t serial = 0;  // 0: none
    HostFolder folder;
    FolderListing listing;             // the folder's entries, and the host names of matches
    std::vector<FolderEntry> matches;  // host "." and ".." for those; "" for label, device
    // Ends the search; the buffers keep their room for the task's next one.
    void release() {
        serial = 0;
        folder = HostFolder();
        listing.clear();
        matches.clear();
    }
};

struct Task {
    VdmDiskTransferArea dta{};
    Search search;
    uint32_t searches = 0;  // serials given out
    // The last modification time described (none yet), and its DOS date and time.
    std::optional<time_t> described;
    uint16_t date = 0, time = 0;
};

Task& task();
// The calling task's search goes at once (its state renewed, where it has any), so the folder
// it holds open is closed before the host removes it; other tasks' go when they next touch
// theirs.
void resetSearches();

// Puts the next match that is still there into the transfer area and moves the record on;
// false, with the search released, when none is left.
bool handOutNext(Task& task, SearchRecord& record);

}  // namespace vdm::dos
