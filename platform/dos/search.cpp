/*
 * Fills the transfer area with the matches of a search, one at a time. handOutNext skips those
 * whose host entry has gone, writes the record back to the reserved bytes for find next, and
 * releases the search when no match is left. The task remembers the last time it converted, so a
 * run of equal times is converted once.
 */
#include "dos/search.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/host_facts.h"
#include "core/task_local.h"

namespace vdm::dos {
namespace {

// DOS packs a local time into two words; it knows only 1980 to 2107.
void packTime(VdmDiskTransferArea& dta, time_t when) {
    tm local{};
    hostLocalTime(when, local);
    const int year = local.tm_year + 1900;
    if (year < 1980) {
        // Earlier times become midnight on 1 January 1980, whose year field is 0.
        dta.time = 0;
        dta.date = 1 << 5 | 1;
        return;
    }
    if (year > 2107) {
        // Later ones become 23:59:58 on 31 December 2107, as seconds are stored halved.
        dta.time = 23 << 11 | 59 << 5 | 29;
        dta.date = 127 << 9 | 12 << 5 | 31;
        return;
    }
    // For example, 13:45:30 packs 13, 45 and 15 into 6DAFh.
    dta.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    dta.date = static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

// Files of a folder mostly share their times: the last one packed is kept.
void setTimestamp(Task& task, time_t when) {
    // An empty described equals no time, so the first call converts.
    if (when != task.described) {
        packTime(task.dta, when);
        task.described = when;
        task.date = task.dta.date;
        task.time = task.dta.time;
    }
    task.dta.date = task.date;
    task.dta.time = task.time;
}

// False when the host entry has gone since the search began.
bool describe(Task& task, const FolderEntry& entry) {
    VdmDiskTransferArea& dta = task.dta;
    dta.attribute = entry.attributes;
    dta.size = 0;
    if (entry.attributes & kVolumeLabel) {
        dta.time = 0;
        dta.date = 0;
    } else if (entry.attributes & kDevice) {
        setTimestamp(task, std::time(nullptr));
    } else {
        // Read at hand-out, not when the search began, so size and time are current.
        const auto facts = hostFileFacts(task.search.folder, task.search.listing.host(entry));
        if (!facts) return false;
        if (facts->read_only) dta.attribute |= kReadOnly;
        // Sizes past 32 bits are held at the largest value rather than wrapped.
        dta.size = static_cast<uint32_t>(std::min<uint64_t>(facts->size, UINT32_MAX));
        setTimestamp(task, facts->modified);
    }
    static_assert(sizeof dta.name >= 13);
    const size_t length = displayName(entry.name, dta.name);
    // Clears what a longer name before this one left behind.
    std::memset(dta.name + length, 0, sizeof dta.name - length);
    return true;
}

}  // namespace

Task& task() {
    return taskLocal<Task>();
}

void resetSearches() {
    TaskLocal<Task>::ifHeld();
}

bool handOutNext(Task& task, SearchRecord& record) {
    const auto& matches = task.search.matches;
    bool found = false;
    // The position moves on before the result is known, so an entry that has gone is not tried
    // again.
    while (!found && record.position < matches.size())
        found = describe(task, matches[record.position++]);
    std::memcpy(task.dta.reserved, &record, sizeof record);
    if (!found) task.search.release();
    return found;
}

}  // namespace vdm::dos
