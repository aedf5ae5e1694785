// The DOS names of host entries whose names are no 8.3 names: the aliases BASE~N.EXT a listing
// gives them, and the 8.3 form of a name that no listing shows.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "names/fcb_name.h"
#include "names/folder_listing.h"

namespace vdm::dos {

// The entries from named on, still without a name and in host-name order, get BASE~N.EXT, with
// the lowest N above the last one given for the same BASE (cut to 6) and EXT that no other
// entry holds; the entries before named hold names no alias may take, and so do taken (short
// names Windows finds entries by).
void giveAliases(FolderListing& listing, size_t named, std::span<const FcbName> taken);

// The DOS name of an entry that the host finds by name but no listing shows: its host name
// where that is a valid 8.3 name, else the short name the host gives it, else its name cut to
// 8.3 as an alias is made of it (upper case, characters DOS refuses as '_'), without a number.
FcbName unlistedName(std::string_view hostName, std::string_view shortName);

}  // namespace vdm::dos
