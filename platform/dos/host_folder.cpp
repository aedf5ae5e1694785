#include "dos/host_folder.h"

#include <algorithm>

namespace vdm::dos {

HostFolder openFolder(const std::string& root, const std::vector<FcbName>& folder) {
    HostFolder current = openHostFolder(root);
    for (const FcbName& name : folder) {
        if (!current) break;
        const auto entries = listFolder(current);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.name == name && (e.attributes & kDirectory);
        });
        if (entry == entries.end()) return {};
        current = openHostSubfolder(current, entry->host);
    }
    return current;
}

}  // namespace vdm::dos
