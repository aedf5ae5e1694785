#include "names/names_asked_of_host.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/code_page.h"

namespace vdm::dos {
namespace {

// Names Windows reads as devices in every folder, with any extension.
bool windowsDevice(const FcbName& name) {
    const std::string_view base(name.data(), 8);
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "COM", "LPT", "CLOCK$"})
        if (base.starts_with(device)) return true;
    return false;
}

// A DOS name as the host names its entry: its own 8.3 name, in the case the request gave it
// where it gave it without blanks that pad it (a host that tells case apart, as Wine's Unix
// folders do, finds a name in its own case at once).
std::optional<std::string> dosNameAsked(const FcbName& name, std::string_view given) {
    if (std::memchr(name.data(), '~', name.size()) || std::memchr(name.data(), '?', name.size()) ||
        windowsDevice(name))
        return std::nullopt;
    if (!given.empty() && given.find(' ') == std::string_view::npos)
        return hostTextOfDosName(given);
    char shown[13];
    displayName(name, shown);
    return hostTextOfDosName(shown);
}

// longName: the name asked is a long name alone.
std::optional<std::string> asked(const PathComponent& component, bool& longName) {
    longName = false;
    if (!component.host.empty()) return component.host;  // an entry's own, as the host gave it
    if (component.given.empty()) {                       // a name of the DOS's
        longName = !component.longName.empty();
        return longName ? component.longName : dosNameAsked(component.name, {});
    }
    if (component.given.ends_with(' ')) return std::nullopt;
    if (wholeDosName(component.given)) return dosNameAsked(component.name, component.given);
    // Cut, or no DOS name at all: only a long name, which Windows compares as the DOS does.
    if (component.name != kNoName || component.longName.empty()) return std::nullopt;
    longName = true;
    return component.longName;
}

}  // namespace

std::optional<AskedNames> namesAskedOfHost(std::span<const PathComponent> folders,
                                           const PathComponent& entry) {
    AskedNames asking;
    asking.names.reserve(folders.size() + 1);
    bool longName;
    for (const PathComponent& folder : folders) {
        auto name = asked(folder, longName);
        if (!name) return std::nullopt;
        asking.names.push_back(std::move(*name));
    }
    auto name = asked(entry, longName);
    if (!name) return std::nullopt;
    asking.names.push_back(std::move(*name));
    asking.listed = longName;
    return asking;
}

}  // namespace vdm::dos
