/*
 * Turns what the host lists in a folder into entries with distinct DOS names, sorted by those
 * names. listFolder parts the entries by whether their host name yields an 8.3 name, and moves
 * case-only duplicates over to the rest. giveAliases then numbers the rest against the first
 * group, which must already be sorted for its binary search. Numbering in host-name order keeps
 * aliases independent of the order the host lists in.
 */
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "dos/host_folder.h"

namespace vdm::dos {
namespace {

// Upper case, blanks and dots dropped, characters DOS refuses as '_'.
std::string squeeze(std::string_view text) {
    // Works byte by byte, so a character of several bytes, each 80h or above, leaves several '_'.
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '.') continue;
        const char u = upper(c);
        out += static_cast<unsigned char>(c) < 0x80 && validNameCharacter(u) ? u : '_';
    }
    return out;
}

FcbName fixedForm(std::string_view base, std::string_view extension) {
    FcbName name;
    name.fill(' ');
    std::copy_n(base.begin(), std::min<size_t>(base.size(), 8), name.begin());
    std::copy_n(extension.begin(), std::min<size_t>(extension.size(), 3), name.begin() + 8);
    return name;
}

bool byName(const FolderEntry& a, const FolderEntry& b) {
    return a.name < b.name;
}

// The entries whose host names are not valid 8.3 names get BASE~N.EXT, in host-name order,
// with the lowest N that no other entry holds; named is sorted by name.
void giveAliases(std::vector<FolderEntry>& unnamed, const std::vector<FolderEntry>& named) {
    std::sort(unnamed.begin(), unnamed.end(),
              [](const auto& a, const auto& b) { return a.host < b.host; });
    std::set<FcbName> given;
    // Asking also claims: a free alias is recorded in given, so asking again answers true. Groups
    // counted apart can still meet: LONGFA and LONGFI both shorten to LONGF~10.
    auto taken = [&](const FcbName& alias) {
        const auto at =
            std::lower_bound(named.begin(), named.end(), FolderEntry{alias, {}, 0}, byName);
        return (at != named.end() && at->name == alias) || !given.insert(alias).second;
    };
    std::map<std::string, unsigned> nextNumber;
    for (FolderEntry& entry : unnamed) {
        std::string_view host = entry.host;
        // Without this, .profile would have an empty base and an extension; now it becomes
        // PROFIL~1. A name of dots alone becomes empty.
        host.remove_prefix(std::min(host.find_first_not_of('.'), host.size()));
        const size_t dot = host.rfind('.');
        std::string base = squeeze(host.substr(0, dot));
        const std::string extension =
            dot == std::string_view::npos ? "" : squeeze(host.substr(dot + 1)).substr(0, 3);
        if (base.empty()) base.push_back('_');
        // "long file name.text" counts under LONGFI.TEX and starts at LONGFI~1.TEX; a longer
        // number takes room from the base.
        unsigned& number = nextNumber[base.substr(0, 6) + '.' + extension];
        do {
            std::string tail = "~";
            tail += std::to_string(++number);
            entry.name =
                fixedForm(base.substr(0, 8 - std::min<size_t>(tail.size(), 8)) + tail, extension);
        } while (taken(entry.name));
    }
}

}  // namespace

std::vector<FolderEntry> listFolder(const HostFolder& folder) {
    std::vector<FolderEntry> named, unnamed;
    for (auto& host : readHostFolder(folder)) {
        uint8_t attributes = host.folder ? kDirectory : kArchive;
        if (host.hidden) attributes |= kHidden;
        if (host.system) attributes |= kSystem;
        if (const auto name = shortNameOf(host.name))
            named.push_back({*name, std::move(host.name), attributes});
        else
            unnamed.push_back({{}, std::move(host.name), attributes});
    }

    // Of two valid 8.3 names that differ in case only, the first in host-name order keeps it.
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return std::tie(a.name, a.host) < std::tie(b.name, b.host);
    });
    std::vector<FolderEntry> entries;
    entries.reserve(named.size());
    // Equal names are adjacent after the sort, so comparing with the last one kept is enough:
    // README stays, ReadMe goes on to become README~1.
    for (auto& entry : named)
        (!entries.empty() && entries.back().name == entry.name ? unnamed : entries)
            .push_back(std::move(entry));
    if (unnamed.empty()) return entries;
    giveAliases(unnamed, entries);
    entries.insert(entries.end(), std::make_move_iterator(unnamed.begin()),
                   std::make_move_iterator(unnamed.end()));
    std::sort(entries.begin(), entries.end(), byName);
    return entries;
}

}  // namespace vdm::dos
