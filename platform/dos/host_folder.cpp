#include "dos/host_folder.h"

#include <algorithm>

#include "core/code_page.h"

namespace vdm::dos {

HostFolder openFolder(const HostFolder& root, const std::vector<FcbName>& folder,
                      FolderListing& scratch) {
    HostFolder current = reopenHostFolder(root);
    for (const FcbName& name : folder) {
        if (!current) break;
        listFolder(current, scratch);
        const auto& entries = scratch.entries;
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.name == name && (e.attributes & kDirectory);
        });
        if (entry == entries.end()) {
            // What the listing does not show, the host may still find by that name (on
            // Windows' own drives: a 32-bit process's redirected system folder, short names).
            char shown[13];
            displayName(name, shown);
            const auto host = hostTextOfDosName(shown);
            current = host ? openHostSubfolder(current, *host) : HostFolder();
            continue;
        }
        current = openHostSubfolder(current, scratch.host(*entry));
    }
    return current;
}

}  // namespace vdm::dos
