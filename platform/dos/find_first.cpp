/*
 * Starts a directory search: ends the task's earlier one, makes a pattern of the path's last
 * component, opens the folder, collects the matches at once and hands out the first. The record
 * left in the transfer area lets find next go on from there, and its serial ties it to this
 * search. The serial is given only after the matches are collected, so a path that fails leaves
 * the task with no current search.
 */
#include <cstring>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/search.h"
#include "dos/short_names.h"
#include "dos/wildcard_match.h"

namespace vdm::dos {
namespace {

// Found by name in every folder, with any extension, as DOS finds its devices.
bool deviceName(const FcbName& pattern) {
    static constexpr std::string_view kDevices[] = {"NUL",  "CON",  "AUX",  "PRN",
                                                    "COM1", "COM2", "COM3", "COM4",
                                                    "LPT1", "LPT2", "LPT3", "CLOCK$"};
    std::string_view base(pattern.data(), 8);
    // The padding goes, so that "NUL" filled up to 8 characters equals the plain table entry.
    base.remove_suffix(8 - (base.find_last_not_of(' ') + 1));
    for (auto device : kDevices)
        if (base == device) return true;
    return false;
}

// Hidden, system and directory entries only when the search asks for them.
bool admitted(uint8_t entry, uint8_t search) {
    // What remains are the bits the entry has and the search did not ask for. Read-only and
    // archive are masked out, so they exclude no entry.
    return (entry & (kHidden | kSystem | kDirectory) & ~search) == 0;
}

// The last component as a pattern; 0 or the DOS error.
uint16_t patternOf(const DosPath& path, FcbName& pattern) {
    // parseComponent refuses a leading dot, so both dot names are set by hand. The root has no
    // parent, which makes ".." there a path error.
    if (path.last == ".") {
        pattern = kDotName;
    } else if (path.last == "..") {
        if (path.folder.empty()) return kPathNotFound;
        pattern = kDotDotName;
    } else if (auto parsed = parseComponent(path.last, true)) {
        pattern = *parsed;
    } else {
        return kFileNotFound;
    }
    return 0;
}

// The search's matches, in the order find next hands them out.
void findMatches(const DosPath& path, const FcbName& pattern, uint8_t attributes, Search& search) {
    auto& found = search.matches;
    auto& listing = search.listing;
    // For entries the host listing does not hold. Their host text is added to the listing, so that
    // describe can look it up as it does for the others.
    auto offer = [&](const FcbName& name, std::string_view host, uint8_t entry) {
        if (wildcardMatch(pattern, name))
            found.push_back(
                {name, entry, false, static_cast<uint16_t>(host.size()), listing.addName(host)});
    };
    // Only an exact name finds a device: NUL.TXT gives NUL with a blank extension, while NU?
    // searches the folder.
    if (std::memchr(pattern.data(), '?', pattern.size()) == nullptr && deviceName(pattern)) {
        FcbName device = pattern;
        std::fill(device.begin() + 8, device.end(), ' ');
        found.push_back({device, kDevice, false, 0, listing.addName("")});
        return;
    }
    const bool root = path.folder.empty();
    // A search for the label alone needs no host entries, but openFolder may have left those of a
    // parent folder in the listing, so it is cleared.
    const bool labelOnly = (attributes & VDM_SEARCH_ATTRIBUTES) == kVolumeLabel;
    if (labelOnly)
        listing.clear();
    else
        listFolder(search.folder, listing);
    // The label comes first, from the root only, and must match the pattern like a file name.
    if (root && (attributes & kVolumeLabel))
        if (const auto label = volumeLabel(path.drive)) offer(*label, "", kVolumeLabel);
    if (labelOnly) return;
    found.reserve(listing.entries.size() + 2);
    if (!root && admitted(kDirectory, attributes)) {
        offer(kDotName, ".", kDirectory);
        offer(kDotDotName, "..", kDirectory);
    }
    for (const auto& entry : listing.entries)
        if (admitted(entry.attributes, attributes) && wildcardMatch(pattern, entry.name))
            found.push_back(entry);
}

}  // namespace

void findFirst(VdmRegisters& regs, FarAddresses far) {
    Task& task = dos::task();
    task.search.release();  // a new search ends the old one
    const char* name = far.name(FarPair::DsDx);
    DosPath path;
    FcbName pattern;
    // patternOf runs only when the path has parsed, so error holds the first failure.
    if (uint16_t error = parsePath(name, path); error || (error = patternOf(path, pattern)))
        return fail(regs, error);
    task.search.folder = openFolder(*path.drive.folder, path.folder, task.search.listing);
    if (!task.search.folder) return fail(regs, kPathNotFound);

    const auto attributes = static_cast<uint8_t>(regs.ecx);
    findMatches(path, pattern, attributes, task.search);
    // Counted up before use: the first serial is 1, as 0 stands for no search.
    task.search.serial = ++task.searches;
    SearchRecord record{};
    // C: becomes 3; find next takes a 0 here as no search.
    record.drive = static_cast<uint8_t>(path.drive.letter - 'A' + 1);
    std::memcpy(record.pattern, pattern.data(), pattern.size());
    record.attributes = attributes;
    record.search = task.search.serial;
    if (!handOutNext(task, record)) fail(regs, kNoMoreFiles);
}

}  // namespace vdm::dos
