// A folder's entries listed under their DOS names (short_names: 8.3 names, the short names the
// volume keeps for host names that are none, and aliases for the rest), in DOS's order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_facts.h"
#include "host/page_allocator.h"
#include "names/fcb_name.h"

namespace vdm::dos {

struct FolderEntry {
    FcbName name;
    uint8_t attributes;  // kDirectory or kArchive, kHidden, kSystem; read-only: with the details
    bool longName;       // the host name is no valid 8.3 name: a long name names the entry too
    uint16_t length;     // of the host name
    uint32_t host;       // where the entry's host name starts in its listing's names
};

// Entries in one flat array sorted by their DOS names, their host names (each ended by a NUL)
// in one buffer; a large folder's each in pages of its own, given back to the system with it.
struct FolderListing {
    PagedVector<FolderEntry> entries;
    PagedString names;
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

// Hands each entry of a folder to visit, as readHostFolder does.
using EntrySource = std::function<void(const std::function<void(const HostEntry&)>& visit)>;

// Fills an empty listing with the entries that read hands out under their DOS names, sorted by
// them, each name once. An entry's DOS name is its host name where that is a valid 8.3 name,
// else the short name the volume keeps for it, else an alias, BASE~N.EXT, that no other entry's
// name holds, the same for as long as the folder holds the same names. The listing holds no
// more room than it needs.
void listEntries(const EntrySource& read, FolderListing& listing);

// The folder's files and folders (other host entries are left out), listed so.
inline void listFolder(const HostFolder& hostFolder, FolderListing& listing) {
    listEntries([&](const auto& visit) { readHostFolder(hostFolder, visit); }, listing);
}

}  // namespace vdm::dos
