// DOS path syntax: an optional X:, then folders separated by \ (or /), absolute from the
// root or relative to the drive's current folder, split character by character in the DOS's
// text. . and .. are taken lexically, as DOS makes a path canonical; .. at the root names
// nothing on a mapped drive and the root on Windows' own. As Windows reads paths, doubled
// separators count as one, \\?\C:\ and \\.\C:\ are C:\, and \\server\share\ names a share of the
// host's (on Windows), a drive of no letter.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "names/dos_error.h"
#include "names/drives.h"

namespace vdm::dos {

struct DosPath {
    Drive drive;                         // ready
    std::vector<PathComponent> folders;  // from the drive's folder down
    // The last component as given; empty where the path names a folder itself (ending in a
    // separator, . or ..): the last of folders, or the drive's root where folders is empty.
    std::string_view last;
};

// The longest name a request takes; a longer one is refused whole, never cut into another.
inline constexpr size_t kLongestPath = 259;

// kNoError, or the DOS error: 03h for no name, one over kLongestPath, an invalid drive, a malformed
// folder name, .. above the root; 53h when the drive is not ready and the critical error fails.
Error parsePath(const char* text, DosPath& path);

}  // namespace vdm::dos
