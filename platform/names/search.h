// The task's directory search: its transfer area and what find next needs to go on with the
// entries its last find first matched, one by one. The entries themselves stay in the folder's
// kept listing; the task holds no listing and no open folder between requests.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/task_local.h"
#include "names/reach_folder.h"
#include "win16.h"

namespace vdm::dos {

#pragma pack(push, 1)
// What DOS keeps of a search in the reserved bytes of the transfer area: a position among
// the task's matches (an index, not a pointer), so find next goes on in constant time.
struct SearchRecord {
    uint8_t drive;       // 00h: 1 = A:, 0 = no search, kShareRecordDrive: a share's
    char pattern[11];    // 01h: the last component in fixed form
    uint8_t attributes;  // 0Ch: the search attributes asked for
    uint32_t position;   // 0Dh: the next match to hand out
    uint32_t search;     // 11h: the serial of the task's search this record belongs to
};
#pragma pack(pop)
// The drive of a search in a share named by \\server\share, which has no letter.
inline constexpr uint8_t kShareRecordDrive = 0xFF;
static_assert(offsetof(SearchRecord, pattern) == 0x01);
static_assert(offsetof(SearchRecord, attributes) == 0x0C);
static_assert(offsetof(SearchRecord, position) == 0x0D);
static_assert(offsetof(SearchRecord, search) == 0x11);
static_assert(sizeof(SearchRecord) == sizeof(VdmDiskTransferArea::reserved));

// A search's matches in the order find next hands them out, by position: the volume label,
// ".", "..", then the folder's entries from first to end (kEntriesAt + their index), each only
// where it matches.
inline constexpr uint32_t kLabelAt = 0, kDotAt = 1, kDotDotAt = 2, kEntriesAt = 3;

struct Search {
    uint32_t serial = 0;  // 0: none
    FcbName pattern{};    // for a long name or a name the host found, its entry's DOS name
    uint8_t attributes = 0;
    std::optional<FcbName> label;  // offered first
    bool dots = false;             // "." and ".." offered (where the pattern matches them)
    bool device = false;           // a device found by name: the one match
    bool alone = false;            // the one match, listed nowhere, went out with find first
    bool foldersOnly = false;      // a path that names a folder itself: files do not match
    uint32_t first = 0, end = 0;   // the listing's entries that may match
    // The folder: its listing while it is kept, and the way to reach it again: the host folder
    // where it is reached by its path (on the host's own drives, which holds nothing open),
    // else the DOS names of the folders down to it from the drive's folder.
    std::weak_ptr<const KeptListing> listing;
    std::shared_ptr<const HostFolder> hostFolder;
    char drive = 0;  // 0: a share's, reached by hostFolder alone
    std::vector<FcbName> folders;
    uint64_t volume = 0, id = 0;
    // The last entry handed out, after which the search goes on in a newer listing.
    std::optional<FcbName> last;
    void release() { *this = Search(); }
};

// A modification time and the DOS date and time it packs into.
struct PackedTime {
    time_t when;
    uint16_t date, time;
};

struct Task {
    VdmDiskTransferArea dta{};
    Search search;
    uint32_t searches = 0;  // serials given out
    // The last time described (none yet), kept apart from the transfer area, whose date and
    // time the caller may change.
    std::optional<PackedTime> lastPacked;
};

// The tasks' searches, each task's with its transfer area, as a part of the machine.
class Searches {
  public:
    static Searches& instance();
    Task& ofCallingTask() { return tasks_.get(); }
    // After TaskStates' reset the calling task's search goes at once, so that no folder stays
    // open once the host removes it; other tasks' searches go when they next touch theirs.
    void reset() { tasks_.renew(); }

  private:
    Searches() = default;
    TaskLocal<Task> tasks_;
};

inline Task& task() {
    return Searches::instance().ofCallingTask();
}

// Hidden, system and directory entries only when the search asks for them.
bool admitted(uint8_t entry, uint8_t search);

// Puts the next match that is still there into the transfer area and moves the record on;
// false, with the search released, when none is left. reached: the search's folder as find
// first reached it; find next reaches it again where it must.
bool handOutNext(Task& task, SearchRecord& record, const ReachedFolder* reached);

// Puts an entry that the search has not listed (one that no listing shows, or one the host
// found by its path alone) into the transfer area as the search's one match, by its facts
// (none: it is gone), under that DOS name; false, with the search released, when it is gone
// or does not match the search's attributes.
bool handOutAlone(Task& task, SearchRecord& record, const std::optional<HostFileFacts>& facts,
                  const FcbName& name);

}  // namespace vdm::dos
