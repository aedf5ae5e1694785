#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "host/host_facts.h"
#include "names/attributes.h"
#include "names/dos_path.h"
#include "names/kept_listings.h"
#include "names/listing_index.h"
#include "names/names_asked_of_host.h"
#include "names/search.h"
#include "names/wildcard_match.h"

namespace vdm::dos {
namespace {

// Found by name in every folder, with any extension, as DOS finds its devices.
bool deviceName(const FcbName& pattern) {
    static constexpr std::string_view kDevices[] = {"NUL",  "CON",  "AUX",  "PRN",
                                                    "COM1", "COM2", "COM3", "COM4",
                                                    "LPT1", "LPT2", "LPT3", "CLOCK$"};
    if (std::memchr(pattern.data(), '?', pattern.size()) != nullptr) return false;
    std::string_view base(pattern.data(), 8);
    base.remove_suffix(8 - (base.find_last_not_of(' ') + 1));
    for (auto device : kDevices)
        if (base == device) return true;
    return false;
}

// What a search looks for: the last component as a pattern, the long name it may be and the
// text it was given as (empty for a folder that the DOS or the host named). A path that names
// a folder itself looks for that folder in its parent (taken off path.folders); the root, which
// has no entry of its own, is searched as root\*.*. kNoError or the DOS error of the pattern
// (which a long name that names an entry overrides).
struct Sought {
    FcbName pattern = kNoName;
    std::string longName;
    std::string given;
    bool folder = false;  // only a folder answers
};

Error soughtBy(DosPath& path, Sought& sought) {
    if (path.last.empty()) {
        if (path.folders.empty()) {
            sought.pattern.fill('?');
            return kNoError;
        }
        PathComponent folder = std::move(path.folders.back());
        path.folders.pop_back();
        sought = {folder.name, std::move(folder.longName), std::move(folder.given), true};
        return kNoError;
    }
    sought.given = path.last;
    const auto parsed = parseComponent(path.last, true);
    sought.longName = longNameOf(path.last, wholeDosName(path.last));
    if (!parsed) return kFileNotFound;
    sought.pattern = *parsed;
    return kNoError;
}

// Whether a search asks for the volume label alone.
bool labelAlone(uint8_t attributes) {
    return (attributes & VDM_SEARCH_ATTRIBUTES) == kVolumeLabel;
}

// What the search offers but an entry found by another name: a device, or the label, "." and
// "..", and the listing's entries that the pattern may match, in the order find next hands
// them out (search.h).
void offerMatches(const DosPath& path, const FcbName& pattern, const KeptListing& listing,
                  Search& search) {
    search.pattern = pattern;
    if (deviceName(pattern)) {
        search.device = true;
        return;
    }
    const bool root = path.folders.empty();
    if (root && (search.attributes & kVolumeLabel))
        if (const auto label = volumeLabel(path.drive); label && wildcardMatch(pattern, *label))
            search.label = label;
    if (labelAlone(search.attributes)) return;
    search.dots = !root && admitted(kDirectory, search.attributes);
    const EntryRange range = candidates(listing, pattern);
    search.first = range.first;
    search.end = range.end;
}

// Where no entry has the pattern's name, the one entry the search offers instead, alone and
// under its DOS name: a long name's entry, else one that the host finds by a name without
// wildcards that no listed name names, where no label matches (for an entry no listing shows,
// a folder). None where the search offers entries of the listing, or a device or a label alone.
std::optional<FoundByHost> offeredInstead(const Sought& sought, const ReachedFolder& reached,
                                          const Search& search) {
    if (search.device || labelAlone(search.attributes) || search.first != search.end)
        return std::nullopt;
    const KeptListing& listing = *reached.listing;
    if (const FolderEntry* entry =
            sought.longName.empty() ? nullptr : listing.longNames().find(listing, sought.longName))
        return FoundByHost{entry, std::string(listing.hostName(*entry)), entry->name};
    const FcbName& pattern = sought.pattern;
    if (search.label || std::memchr(pattern.data(), '?', pattern.size()) != nullptr)
        return std::nullopt;
    PathComponent component(pattern);
    component.longName = sought.longName;
    component.given = sought.given;
    return entryFoundByHost(listing, *reached.hostFolder, component);
}

// The transfer area's record of the task's new search.
SearchRecord recordOf(Task& task, char letter) {
    Search& search = task.search;
    search.drive = letter;
    search.serial = ++task.searches;
    SearchRecord record{};
    record.drive = letter ? static_cast<uint8_t>(letter - 'A' + 1) : kShareRecordDrive;
    std::memcpy(record.pattern, search.pattern.data(), search.pattern.size());
    record.attributes = search.attributes;
    record.search = search.serial;
    return record;
}

// On Windows' own drives an exact name that Windows reads as the DOS reads it is asked of
// Windows in one question, as its own path functions ask it, rather than through the listings
// of the folders on its way: the one match, or none. An entry found by its long name shows
// under the DOS name its listing gives it: false where that listing does not show it.
bool answeredByPath(const DosPath& path, const Sought& sought, Task& task, VdmRegisters& regs) {
    Search& search = task.search;
    if (!path.drive.hostDrive() || deviceName(sought.pattern) ||
        (path.folders.empty() && (search.attributes & kVolumeLabel)))
        return false;
    PathComponent entry(sought.pattern);
    entry.longName = sought.longName;
    entry.given = sought.given;
    const auto asking = namesAskedOfHost(path.folders, entry);
    if (!asking) return false;
    const HostPathFacts asked = hostFactsAtPath(*path.drive.hostFolder, asking->names);
    if (!asked.found) {
        fail(regs, asked.folderMissing ? kPathNotFound : kNoMoreFiles);
        return true;
    }
    FcbName name = sought.pattern;
    if (asking->listed) {
        // Its facts are the answer's; its DOS name is the one its folder's listing gives it,
        // the folder reached by its path as the answer reached it (a search of one entry never
        // goes back to its folders).
        KeptListings& kept = KeptListings::instance();
        const uint64_t since = kept.begun();
        const HostFolder folder = hostFolderAtPath(
            *path.drive.hostFolder, std::span(asking->names).first(path.folders.size()));
        const auto stamp = hostFolderStamp(folder);
        const auto listing =
            stamp ? kept.listingFor(*stamp, since, [&] { return readListing(folder, nullptr); })
                  : nullptr;
        const FolderEntry* entry =
            listing ? listing->longNames().find(*listing, sought.longName) : nullptr;
        if (!entry) return false;
        name = entry->name;
    }
    search.pattern = name;
    SearchRecord record = recordOf(task, path.drive.letter);
    if (!handOutAlone(task, record, asked.found, name)) fail(regs, kNoMoreFiles);
    return true;
}

}  // namespace

void findFirst(VdmRegisters& regs, FarAddresses far) {
    Task& task = dos::task();
    task.search.release();  // a new search ends the old one
    Search& search = task.search;
    const char* name = far.name(FarPair::DsDx);
    DosPath path;
    Sought sought;
    if (const Error error = parsePath(name, path)) return fail(regs, error);
    const Error malformed = soughtBy(path, sought);
    if (malformed && sought.longName.empty()) return fail(regs, malformed);
    search.attributes = static_cast<uint8_t>(regs.ecx);
    search.foldersOnly = sought.folder;
    if (!malformed && answeredByPath(path, sought, task, regs)) return;
    const auto reached = reachFolder(path.drive.hostFolder, path.folders, &search.folders);
    // A malformed name that names no entry fails as it fails before its folder is looked for.
    if (!reached) {
        search.release();
        return fail(regs, malformed ? malformed : kPathNotFound);
    }
    offerMatches(path, sought.pattern, *reached->listing, search);
    const auto instead = offeredInstead(sought, *reached, search);
    if (instead) search.pattern = instead->name;
    if (instead && instead->listed) {
        search.first = static_cast<uint32_t>(instead->listed - reached->listing->entries.data());
        search.end = search.first + 1;
    }
    const bool unlisted = instead && !instead->listed;
    if (malformed && search.first == search.end && !unlisted) {
        search.release();
        return fail(regs, malformed);
    }
    search.listing = reached->listing;
    if (reachedByPath(*reached->hostFolder)) search.hostFolder = reached->hostFolder;
    search.volume = reached->listing->stamp.volume;
    search.id = reached->listing->stamp.id;
    SearchRecord record = recordOf(task, path.drive.letter);
    const bool found =
        unlisted
            ? handOutAlone(task, record, hostFileFacts(*reached->hostFolder, instead->host.c_str()),
                           instead->name)
            : handOutNext(task, record, &*reached);
    if (!found) fail(regs, kNoMoreFiles);
}

}  // namespace vdm::dos
