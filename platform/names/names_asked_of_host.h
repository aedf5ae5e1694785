// A path on one of the host's own drives (Windows') as one question to the host: the names the
// host reads as the DOS reads the path's components, so that its answer is the DOS's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "names/fcb_name.h"

namespace vdm::dos {

// The host names of the folders and of the entry, in the host's text; none where only the
// folder's listing can tell what a component names: an alias or another name with a ~ (the
// DOS's aliases are no names of Windows'), a name DOS would cut, a device's name, a folder name
// that ends in a blank. Otherwise a component that is a valid 8.3 name names what Windows names
// by it, and a long name what Windows names by it; but an entry found by its long name shows
// under its DOS name, which only its folder's listing tells (listed: a miss alone is the
// answer).
struct AskedNames {
    std::vector<std::string> names;
    bool listed = false;
};
std::optional<AskedNames> namesAskedOfHost(std::span<const PathComponent> folders,
                                           const PathComponent& entry);

}  // namespace vdm::dos
