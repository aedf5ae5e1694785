#include "dos/host_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace vdm::dos {

HostFolder::~HostFolder() {
    if (fd_ >= 0) close(fd_);
}

HostFolder openFolder(const std::string& root, const std::vector<FcbName>& folder) {
    HostFolder current(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const FcbName& name : folder) {
        if (!current) break;
        const auto entries = listFolder(current);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.name == name && (e.attributes & kDirectory);
        });
        if (entry == entries.end()) return {};
        current = HostFolder(openat(current.fd(), entry->host.c_str(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

}  // namespace vdm::dos
