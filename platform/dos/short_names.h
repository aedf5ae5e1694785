// A folder's entries listed under their DOS names: 8.3 names, and aliases for host names
// that are none, in DOS's order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"

namespace vdm::dos {

struct FolderEntry {
    FcbName name;
    uint8_t attributes;  // kDirectory or kArchive, kHidden, kSystem; read-only: with the details
    bool alias;          // the host name is no valid 8.3 name (while the folder is listed)
    uint16_t length;     // of the host name
    uint32_t host;       // where the entry's host name starts in its listing's names
};

// Entries in one flat array sorted by their DOS names, their host names (each ended by a NUL)
// in one buffer.
struct FolderListing {
    std::vector<FolderEntry> entries;
    std::string names;
    const char* host(const FolderEntry& entry) const { return names.data() + entry.host; }
    std::string_view hostName(const FolderEntry& entry) const {
        return {host(entry), entry.length};
    }
    uint32_t addName(std::string_view name) {
        const auto at = static_cast<uint32_t>(names.size());
        names.append(name).push_back('\0');
        return at;
    }
};

// Fills an empty listing with the folder's files and folders (other host entries are left out)
// under their DOS names, sorted by them, each name once. A host name that is not a valid 8.3
// name gets an alias, BASE~N.EXT, the same for as long as the folder holds the same names. The
// listing holds no more room than it needs.
void listFolder(const HostFolder& folder, FolderListing& listing);

}  // namespace vdm::dos
