// DOS path syntax: an optional X:, then folders separated by \ (or /), absolute from the
// root or relative to the drive's current folder. . and .. are taken lexically, as DOS
// makes a path canonical, and .. at the root names nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/drives.h"

namespace vdm::dos {

struct DosPath {
    Drive drive;                         // ready
    std::vector<PathComponent> folders;  // from the drive's folder down
    std::string_view last;               // the last component as given, possibly empty
};

// The longest name a request takes; a longer one is refused whole, never cut into another.
inline constexpr size_t kLongestPath = 259;

// kNoError, or the DOS error: 03h for no name, one over kLongestPath, an invalid drive, a malformed
// folder name, .. above the root; 53h when the drive is not ready and the critical error fails.
Error parsePath(const char* text, DosPath& path);

}  // namespace vdm::dos
