#include "names/search.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/task_local.h"
#include "host/host_facts.h"
#include "names/attributes.h"
#include "names/drives.h"
#include "names/listing_index.h"
#include "names/wildcard_match.h"
#include "vdm.h"

namespace vdm::dos {
namespace {

// DOS packs a local time into two words; it knows only 1980 to 2107.
PackedTime packTime(time_t when) {
    tm local{};
    hostLocalTime(when, local);
    const int year = local.tm_year + 1900;
    if (year < 1980) return {when, 1 << 5 | 1, 0};
    if (year > 2107) return {when, 127 << 9 | 12 << 5 | 31, 23 << 11 | 59 << 5 | 29};
    return {when,
            static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday),
            static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2)};
}

// Files of a folder mostly share their times: the last one packed is kept.
void setTimestamp(Task& task, time_t when) {
    if (!task.lastPacked || task.lastPacked->when != when) task.lastPacked = packTime(when);
    task.dta.date = task.lastPacked->date;
    task.dta.time = task.lastPacked->time;
}

void setName(VdmDiskTransferArea& dta, const FcbName& name) {
    static_assert(sizeof dta.name >= 13);
    const size_t length = displayName(name, dta.name);
    std::memset(dta.name + length, 0, sizeof dta.name - length);
}

void describeWithoutFolder(Task& task, const FcbName& name, uint8_t attribute) {
    VdmDiskTransferArea& dta = task.dta;
    dta.attribute = attribute;
    dta.size = 0;
    if (attribute & kVolumeLabel) {
        dta.time = 0;
        dta.date = 0;
    } else {
        setTimestamp(task, std::time(nullptr));
    }
    setName(dta, name);
}

void describe(Task& task, const HostFileFacts& facts, const FcbName& name, uint8_t attribute) {
    if (facts.readOnly) attribute |= kReadOnly;
    VdmDiskTransferArea& dta = task.dta;
    dta.attribute = attribute;
    dta.size = static_cast<uint32_t>(std::min<uint64_t>(facts.size, UINT32_MAX));
    setTimestamp(task, facts.modified);
    setName(dta, name);
}

// An entry of the folder as it is now: false when it has gone since it was listed, or no longer
// matches the search's attributes (Windows' own attributes change without the folder).
bool describeEntry(Task& task, const std::optional<HostFileFacts>& facts, const FcbName& name) {
    if (!facts || (task.search.foldersOnly && !facts->folder)) return false;
    uint8_t attribute = facts->folder ? kDirectory : kArchive;
    if (facts->hidden) attribute |= kHidden;
    if (facts->system) attribute |= kSystem;
    if (!admitted(attribute, task.search.attributes)) return false;
    describe(task, *facts, name, attribute);
    return true;
}

// "." or "..", the folder or its parent as it is now: a folder whatever else it is, false when
// it has gone.
bool describeDot(Task& task, const std::optional<HostFileFacts>& facts, const FcbName& name) {
    if (!facts || !facts->folder) return false;
    describe(task, *facts, name, kDirectory);
    return true;
}

// The search's folder again for find next, where its listing no longer holds it open or it is
// never held open between requests: none when the drive is gone or no longer leads to the same
// folder.
std::optional<ReachedFolder> reachAgain(const Search& search) {
    // A share's search has no drive letter: its folder's path alone reaches it.
    const auto drive = search.drive ? DriveTable::instance().lettered(search.drive) : std::nullopt;
    if (search.drive ? !drive || !drive->hostFolder || (search.hostFolder && !drive->hostDrive())
                     : !search.hostFolder)
        return std::nullopt;
    std::optional<ReachedFolder> reached;
    if (search.hostFolder) {
        reached = reachFolder(search.hostFolder, {});
    } else {
        const std::vector<PathComponent> folders(search.folders.begin(), search.folders.end());
        reached = reachFolder(drive->hostFolder, folders);
    }
    if (!reached || reached->listing->stamp.volume != search.volume ||
        reached->listing->stamp.id != search.id)
        return std::nullopt;
    return reached;
}

// Where a search goes on in a listing of its folder other than the one it began with (the
// folder changed, and that listing has gone): after the last entry it handed out.
void goOnIn(Search& search, SearchRecord& record, const std::shared_ptr<const KeptListing>& kept) {
    const EntryRange range = candidates(*kept, search.pattern);
    search.first = range.first;
    search.end = range.end;
    search.listing = kept;
    if (record.position >= kEntriesAt && search.last)
        record.position = kEntriesAt + std::max(range.first, entryAfter(*kept, *search.last));
}

}  // namespace

// What a task holds between requests, the count of the listing its search last read included
// (which outlives the listing): within the bound vdm.h states, beside its search's path.
static_assert(sizeof(Task) + 32 <= VDM_TASK_BYTES);

// Made on first use (its thread key), so that the machine's start may reach it before this
// file's initialisers have run.
Searches& Searches::instance() {
    static Searches searches;
    return searches;
}

bool admitted(uint8_t entry, uint8_t search) {
    return (entry & (kHidden | kSystem | kDirectory) & ~search) == 0;
}

bool handOutNext(Task& task, SearchRecord& record, const ReachedFolder* reached) {
    Search& search = task.search;
    std::shared_ptr<const KeptListing> listing;
    std::shared_ptr<const HostFolder> hostFolder;
    std::optional<ReachedFolder> again;
    // The folder and its listing, reached when the first match that needs them comes.
    const auto reach = [&] {
        if (listing) return true;
        if (reached) {
            listing = reached->listing;
            hostFolder = reached->hostFolder;
            return true;
        }
        listing = search.listing.lock();
        if (listing && listing->hostFolder) {
            hostFolder = listing->hostFolder;
            return true;
        }
        if (!(again = reachAgain(search))) return false;
        hostFolder = again->hostFolder;
        if (!listing) {
            listing = again->listing;
            goOnIn(search, record, listing);
        }
        return true;
    };
    bool found = false;
    while (!found && !search.alone) {
        const uint32_t at = record.position;
        if (search.device) {
            if (at > 0) break;
            ++record.position;
            FcbName device = search.pattern;
            std::fill(device.begin() + 8, device.end(), ' ');
            describeWithoutFolder(task, device, kDevice);
            found = true;
        } else if (at == kLabelAt) {
            ++record.position;
            if (search.label) {
                describeWithoutFolder(task, *search.label, kVolumeLabel);
                found = true;
            }
        } else if (at < kEntriesAt) {
            ++record.position;
            const FcbName& name = at == kDotAt ? kDotName : kDotDotName;
            if (search.dots && wildcardMatch(search.pattern, name)) {
                if (!reach()) break;
                found =
                    describeDot(task, hostFileFacts(*hostFolder, at == kDotAt ? "." : ".."), name);
            }
        } else {
            if (!reach()) break;  // which may move the record on, into a newer listing
            const uint32_t index = std::max(record.position - kEntriesAt, search.first);
            if (index >= search.end) break;
            record.position = kEntriesAt + index + 1;
            const FolderEntry& entry = listing->entries[index];
            // What describeEntry asks the entry itself, the listing does not answer.
            const uint8_t listed =
                kListedHiddenHolds ? entry.attributes : entry.attributes & ~(kHidden | kSystem);
            if (admitted(listed, search.attributes) && wildcardMatch(search.pattern, entry.name)) {
                found = describeEntry(task, hostFileFacts(*hostFolder, listing->host(entry)),
                                      entry.name);
                if (found) search.last = entry.name;
            }
        }
    }
    std::memcpy(task.dta.reserved, &record, sizeof record);
    if (!found) search.release();
    return found;
}

bool handOutAlone(Task& task, SearchRecord& record, const std::optional<HostFileFacts>& facts,
                  const FcbName& name) {
    task.search.alone = true;
    const bool found = describeEntry(task, facts, name);
    std::memcpy(task.dta.reserved, &record, sizeof record);
    if (!found) task.search.release();
    return found;
}

}  // namespace vdm::dos
