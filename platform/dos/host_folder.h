// Host folders as DOS sees them: entries under 8.3 names, reached one component at a time
// from the drive's folder, never through a symbolic link, so nothing leads outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/host_facts.h"
#include "dos/fcb_name.h"

namespace vdm::dos {

// Directory entry attributes.
enum Attribute : uint8_t {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kVolumeLabel = 0x08,
    kDirectory = 0x10,
    kArchive = 0x20,
    kDevice = 0x40,
};

struct FolderEntry {
    FcbName name;
    std::string host;    // the entry's host name
    uint8_t attributes;  // kDirectory or kArchive, kHidden, kSystem; read-only: with the details
};

// The folder's files and folders (other host entries are left out) under their DOS names,
// sorted by them. A host name that is not a valid 8.3 name gets an alias, BASE~N.EXT, the
// same for as long as the folder holds the same names.
std::vector<FolderEntry> listFolder(const HostFolder& folder);

// The folder that the DOS names lead to from the drive's folder; closed (false) when one of
// them is missing or is not a folder.
HostFolder openFolder(const std::string& root, const std::vector<FcbName>& folder);

}  // namespace vdm::dos
