#include "names/reach_folder.h"

#include "host/code_page.h"
#include "names/attributes.h"
#include "names/listing_index.h"
#include "names/short_names.h"

namespace vdm::dos {

const FolderEntry* entryNamed(const KeptListing& listing, const PathComponent& component) {
    if (component.name != kNoName) {
        const EntryRange range = candidates(listing, component.name);
        if (range.first != range.end) return &listing.entries[range.first];
    }
    return component.longName.empty() ? nullptr
                                      : listing.longNames().find(listing, component.longName);
}

namespace {

// What the host is asked by for a component that its folder's listing does not show.
std::optional<std::string> askedName(const HostFolder& hostFolder, const PathComponent& component) {
    if (reachedByPath(hostFolder)) {
        if (!component.given.empty()) return hostTextOfDosName(component.given);
        if (!component.longName.empty()) return component.longName;
    }
    if (component.name == kNoName) return std::nullopt;
    char shown[13];
    displayName(component.name, shown);
    return hostTextOfDosName(shown);
}

}  // namespace

std::optional<FoundByHost> entryFoundByHost(const KeptListing& listing,
                                            const HostFolder& hostFolder,
                                            const PathComponent& component) {
    if (!kHostFindsUnlisted) return std::nullopt;
    const auto asked = askedName(hostFolder, component);
    const auto found = asked ? hostEntryNamed(hostFolder, *asked) : std::nullopt;
    if (!found) return std::nullopt;
    if (const FolderEntry* listed = entryNamed(listing, hostComponent(found->name)))
        return FoundByHost{listed, std::string(listing.hostName(*listed)), listed->name};
    if (!found->folder) return std::nullopt;
    return FoundByHost{nullptr, found->name, unlistedName(found->name, found->shortName)};
}

std::optional<ReachedFolder> reachFolder(const std::shared_ptr<const HostFolder>& root,
                                         std::span<const PathComponent> folders,
                                         std::vector<FcbName>* dosNames) {
    KeptListings& kept = KeptListings::instance();
    uint64_t since = kept.begun();
    const auto stamp = hostFolderStamp(*root);
    if (!stamp) return std::nullopt;
    ReachedFolder here{
        kept.listingFor(*stamp, since,
                        [&] { return readListing(*root, kFoldersMayStayOpen ? root : nullptr); }),
        root};
    if (!here.listing) return std::nullopt;
    const uint64_t mount = stamp->mount;
    if (dosNames) dosNames->clear();
    for (const PathComponent& component : folders) {
        // Windows opens no folder by a name with a blank at its end, which the DOS would pad.
        if (reachedByPath(*here.hostFolder) && component.given.ends_with(' ')) return std::nullopt;
        const FolderEntry* entry = entryNamed(*here.listing, component);
        std::optional<std::string> host;
        FcbName name = component.name;
        if (entry) {
            host = here.listing->host(*entry);
            name = entry->name;
        } else if (auto found = entryFoundByHost(*here.listing, *here.hostFolder, component)) {
            entry = found->listed;
            host = std::move(found->host);
            name = found->name;
        } else {
            // A folder below one that a 32-bit process's redirected view of the system folder
            // lacks, which Windows reaches by path all the same (system32\drivers\etc).
            host = askedName(*here.hostFolder, component);
        }
        if (!host || (entry && !(entry->attributes & kDirectory))) return std::nullopt;
        since = kept.begun();
        auto sub = visitHostSubfolder(*here.hostFolder, *host);
        if (!sub) return std::nullopt;
        // A listing holds its folder open only on the mount of the drive's folder, which the
        // drive holds open already: no listing holds a file system mounted inside a drive.
        // Elsewhere the folder is opened for the request, its stamp read from the open folder.
        if (!sub->open && !(sub->stamp && sub->stamp->mount != 0 && sub->stamp->mount == mount)) {
            sub->open = openHostSubfolder(*here.hostFolder, *host);
            if (!sub->open) return std::nullopt;
            sub->stamp = hostFolderStamp(sub->open);
        }
        // Where folders may not stay open, the one opened to read its stamp serves the request.
        std::shared_ptr<const HostFolder> open;
        if (sub->open) open = std::make_shared<const HostFolder>(std::move(sub->open));
        const auto read = [&]() -> std::shared_ptr<const KeptListing> {
            if (open) return readListing(*open, nullptr);
            auto subfolder =
                std::make_shared<const HostFolder>(openHostSubfolder(*here.hostFolder, *host));
            return *subfolder ? readListing(*subfolder, subfolder) : nullptr;
        };
        // A folder without a stamp is listed for this request alone.
        auto listing = sub->stamp ? kept.listingFor(*sub->stamp, since, read) : read();
        if (!listing) return std::nullopt;
        // A listing made through a drive on another mount holds no folder: this one is opened
        // for the request, where it is still the folder listed.
        if (!open && !listing->hostFolder) {
            HostFolder again = openHostSubfolder(*here.hostFolder, *host);
            const auto now = again ? hostFolderStamp(again) : std::nullopt;
            if (!now || now->volume != listing->stamp.volume || now->id != listing->stamp.id)
                return std::nullopt;
            open = std::make_shared<const HostFolder>(std::move(again));
        }
        if (dosNames) dosNames->push_back(name);
        here.hostFolder = open ? std::move(open) : listing->hostFolder;
        here.listing = std::move(listing);
    }
    return here;
}

}  // namespace vdm::dos
