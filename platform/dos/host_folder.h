// Host folders as DOS sees them: entries under 8.3 names, reached one component at a time
// from the drive's folder, never through a symbolic link, so nothing leads outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"
#include "win16.h"

namespace vdm::dos {

// Directory entry attributes; kDevice marks a device found by name, in no folder.
enum Attribute : uint8_t {
    kReadOnly = VDM_ATTRIBUTE_READ_ONLY,
    kHidden = VDM_ATTRIBUTE_HIDDEN,
    kSystem = VDM_ATTRIBUTE_SYSTEM,
    kVolumeLabel = VDM_ATTRIBUTE_VOLUME_LABEL,
    kDirectory = VDM_ATTRIBUTE_DIRECTORY,
    kArchive = VDM_ATTRIBUTE_ARCHIVE,
    kDevice = 0x40,
};

struct FolderEntry {
    FcbName name;
    uint8_t attributes;  // kDirectory or kArchive, kHidden, kSystem; read-only: with the details
    bool alias;          // the host name is no valid 8.3 name (while the folder is listed)
    uint16_t length;     // of the host name
    uint32_t host;       // where the entry's host name starts in its listing's names
};

// An entry's place in the order being sorted: its name as two integers, its index.
struct SortRecord {
    uint64_t high;
    uint32_t low;
    uint32_t index;
};

// Entries in one flat array, their host names (each ended by a NUL) in one buffer. A task
// keeps its listing from search to search, so it grows only to the largest folder listed.
struct FolderListing {
    std::vector<FolderEntry> entries;
    std::string names;
    // Room for sorting the entries, kept with them.
    std::vector<SortRecord> order;
    std::vector<FolderEntry> sorted;
    const char* host(const FolderEntry& entry) const { return names.data() + entry.host; }
    uint32_t addName(std::string_view name) {
        const auto at = static_cast<uint32_t>(names.size());
        names.append(name).push_back('\0');
        return at;
    }
    void clear() {
        entries.clear();
        names.clear();
    }
};

// Replaces listing with the folder's files and folders (other host entries are left out)
// under their DOS names, sorted by them. A host name that is not a valid 8.3 name gets an
// alias, BASE~N.EXT, the same for as long as the folder holds the same names.
void listFolder(const HostFolder& folder, FolderListing& listing);

// The folder that the DOS names lead to from the drive's folder, open on its own; closed
// (false) when one of them is missing or is not a folder, or the drive's folder is deleted.
// Lists the folders on the way in scratch.
HostFolder openFolder(const HostFolder& root, const std::vector<FcbName>& folder,
                      FolderListing& scratch);

}  // namespace vdm::dos
