// What a reference host holds: its arrays, its counters and its fault switches, and the
// lookups its services use to turn a library's arguments back into its own storage.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reference_host.h"

namespace vbhost::detail {

using StringSlot = std::optional<std::string>;  // nullopt: the null string

struct HostArray {
    ElementType type;
    int16_t first, last;
    size_t element_size;              // bytes per numeric element
    std::vector<std::byte> values;    // numeric elements, packed, little-endian
    std::vector<StringSlot> strings;  // one slot per string element

    size_t size() const { return first > last ? 0 : size_t(last - first + 1); }
    bool holds(int16_t index) const { return index >= first && index <= last; }
    void* element(int16_t index);
};

struct HostState {
    std::vector<std::unique_ptr<HostArray>> arrays;  // array reference = kFirstRef + position
    std::map<const StringSlot*, HostArray*> string_arrays;  // by address of the first slot
    ServiceCounts counts;
    FaultSwitches faults;

    static constexpr VbArrayRef kFirstRef = 0x00010000;

    HostArray* find(VbArrayRef array) const;
    // The string slot an element address names, or null when it names none of this host's.
    StringSlot* findSlot(const void* element) const;
};

// The host whose services answer on the calling thread.
HostState*& publishedState();
extern const VbHostServices kServiceTable;

}  // namespace vbhost::detail
