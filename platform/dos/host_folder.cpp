#include "dos/host_folder.h"

#include "dos/listing_index.h"

namespace vdm::dos {

const FolderEntry* entryNamed(const KeptListing& kept, const PathComponent& component) {
    const auto& listing = kept.listing;
    if (component.name != kNoName) {
        const EntryRange range = candidates(listing, component.name);
        if (range.first != range.end) return &listing.entries[range.first];
    }
    return component.longName.empty() ? nullptr : kept.longNames.find(listing, component.longName);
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
        if (!entry || !(entry->attributes & kDirectory)) return std::nullopt;
        const std::string host = here.listing->listing.host(*entry);
        since = listingsBegun();
        auto sub = visitHostSubfolder(*here.folder, host);
        if (!sub) return std::nullopt;
        // Where folders may not stay open, the one opened to read its stamp serves the request.
        std::shared_ptr<const HostFolder> open;
        if (sub->open) open = std::make_shared<const HostFolder>(std::move(sub->open));
        auto listing = listingFor(sub->stamp, since, [&]() -> std::shared_ptr<const KeptListing> {
            if (open) return readListing(*open, nullptr);
            auto folder = std::make_shared<const HostFolder>(openHostSubfolder(*here.folder, host));
            return *folder ? readListing(*folder, folder) : nullptr;
        });
        if (!listing) return std::nullopt;
        if (dosPath) dosPath->push_back(entry->name);
        here.folder = open ? std::move(open) : listing->folder;
        here.listing = std::move(listing);
    }
    return here;
}

}  // namespace vdm::dos
