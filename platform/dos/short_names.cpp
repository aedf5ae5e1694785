#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

#include "dos/host_folder.h"

namespace vdm::dos {
namespace {

// Upper case, blanks and dots dropped, characters DOS refuses as '_'.
std::string squeeze(std::string_view text) {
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

// The entries whose host names are not valid 8.3 names get BASE~N.EXT, in host-name order,
// with the lowest N that no other entry holds.
void giveAliases(std::vector<FolderEntry*>& unnamed, std::set<FcbName>& taken) {
    std::map<std::string, unsigned> nextNumber;
    for (FolderEntry* entry : unnamed) {
        std::string_view host = entry->host;
        host.remove_prefix(std::min(host.find_first_not_of('.'), host.size()));
        const size_t dot = host.rfind('.');
        std::string base = squeeze(host.substr(0, dot));
        const std::string extension =
            dot == std::string_view::npos ? "" : squeeze(host.substr(dot + 1)).substr(0, 3);
        if (base.empty()) base.push_back('_');
        unsigned& number = nextNumber[base.substr(0, 6) + '.' + extension];
        for (;;) {
            std::string tail = "~";
            tail += std::to_string(++number);
            const FcbName alias =
                fixedForm(base.substr(0, 8 - std::min<size_t>(tail.size(), 8)) + tail, extension);
            if (taken.insert(alias).second) {
                entry->name = alias;
                break;
            }
        }
    }
}

}  // namespace

std::vector<FolderEntry> listFolder(const HostFolder& folder) {
    std::vector<FolderEntry> entries;
    const int fd = dup(folder.fd());
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (!dir) {
        if (fd >= 0) close(fd);
        return entries;
    }
    while (const dirent* d = readdir(dir)) {
        const std::string_view host = d->d_name;
        if (host == "." || host == "..") continue;
        unsigned char type = d->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(folder.fd(), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type != DT_DIR && type != DT_REG) continue;  // links, devices, pipes, sockets
        uint8_t attributes = type == DT_DIR ? kDirectory : kArchive;
        if (host.front() == '.') attributes |= kHidden;
        entries.push_back({{}, std::string(host), attributes});
    }
    closedir(dir);

    // Valid 8.3 names keep theirs, the first in host-name order when two differ in case only.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.host < b.host; });
    std::set<FcbName> taken;
    std::vector<FolderEntry*> unnamed;
    for (auto& entry : entries) {
        const auto name = shortNameOf(entry.host);
        if (name && taken.insert(*name).second)
            entry.name = *name;
        else
            unnamed.push_back(&entry);
    }
    giveAliases(unnamed, taken);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

}  // namespace vdm::dos
