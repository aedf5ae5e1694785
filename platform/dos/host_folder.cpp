#include "dos/host_folder.h"

#include "core/code_page.h"
#include "dos/listing_index.h"

namespace vdm::dos {

const FolderEntry* entryNamed(const KeptListing& kept, const PathComponent& component) {
    const auto& listing = kept.listing;
    if (component.name != kNoName) {
        const EntryRange range = candidates(listing, component.name);
        if (range.first != range.end) return &listing.entries[range.first];
    }
    return component.longName.empty() ? nullptr
                                      : kept.longNames().find(listing, component.longName);
}

std::optional<ReachedFolder> reachFolder(const std::shared_ptr<const HostFolder>& root,
                                         std::span<const PathComponent> path,
                                         std::vector<FcbName>* dosPath) {
    uint64_t since = listingsBegun();
    const auto stamp = hostFolderStamp(*root);
    if (!stamp) return std::nullopt;
    ReachedFolder here{
        listingFor(*stamp, since,
                   [&] { return readListing(*root, kFoldersMayStayOpen ? root : nullptr); }),
        root};
    if (!here.listing) return std::nullopt;
    if (dosPath) dosPath->clear();
    for (const PathComponent& component : path) {
        const FolderEntry* entry = entryNamed(*here.listing, component);
        if (entry && !(entry->attributes & kDirectory)) return std::nullopt;
        // What the listing does not show, the host may still find by that name (on Windows'
        // own drives: a 32-bit process's redirected system folder, short names).
        std::optional<std::string> host;
        if (entry) {
            host = here.listing->listing.host(*entry);
        } else if (component.name != kNoName) {
            char shown[13];
            displayName(component.name, shown);
            host = hostTextOfDosName(shown);
        }
        if (!host) return std::nullopt;
        since = listingsBegun();
        auto sub = visitHostSubfolder(*here.folder, *host);
        if (!sub) return std::nullopt;
        // Where folders may not stay open, the one opened to read its stamp serves the request.
        std::shared_ptr<const HostFolder> open;
        if (sub->open) open = std::make_shared<const HostFolder>(std::move(sub->open));
        const auto read = [&]() -> std::shared_ptr<const KeptListing> {
            if (open) return readListing(*open, nullptr);
            auto folder =
                std::make_shared<const HostFolder>(openHostSubfolder(*here.folder, *host));
            return *folder ? readListing(*folder, folder) : nullptr;
        };
        // A folder without a stamp is listed for this request alone.
        auto listing = sub->stamp ? listingFor(*sub->stamp, since, read) : read();
        if (!listing) return std::nullopt;
        if (dosPath) dosPath->push_back(entry ? entry->name : component.name);
        here.folder = open ? std::move(open) : listing->folder;
        here.listing = std::move(listing);
    }
    return here;
}

}  // namespace vdm::dos
