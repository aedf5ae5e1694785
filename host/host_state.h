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

struct StoredArray {
    VbElementType type;
    int16_t first, last;
    std::vector<std::byte> values;    // numeric elements, packed, little-endian
    std::vector<StringSlot> strings;  // one slot per string element
    size_t length;                    // elements, first > last making none
    std::byte* base = nullptr;        // the element at index first, of either kind
    size_t stride = 0;                // bytes from one element to the next

    StoredArray(VbElementType type, int16_t first, int16_t last);
    // One comparison: an index below first wraps to a huge position.
    bool holds(int16_t index) const { return size_t(int32_t(index) - first) < length; }
    void* element(int16_t index) const { return base + size_t(index - first) * stride; }
};

struct HostState {
    std::vector<std::unique_ptr<StoredArray>> arrays;  // array reference = kFirstRef + position
    std::map<const StringSlot*, StoredArray*> stringArrays;  // by address of the first slot
    ServiceCounts counts;
    FaultSwitches faults;

    // Above 4 GB where references are pointer-wide, so that a library that cut them to 32
    // bits would lose every array.
    static constexpr VbArrayRef kFirstRef = UINTPTR_MAX > 0xFFFFFFFFu ? VbArrayRef(0x100010000u)
                                                                      : VbArrayRef(0x00010000u);

    StoredArray* find(VbArrayRef array) const {
        if (array - kFirstRef >= arrays.size()) return nullptr;  // below kFirstRef wraps too
        return arrays[array - kFirstRef].get();
    }
    // The string slot an element address names, or null when it names none of this host's.
    StringSlot* findSlot(const void* element) const;
};

// Makes host the one whose services answer on the calling thread; returns the one before.
HostState* exchangePublishedState(HostState* host);
extern const VbHostServices kServiceTable;

}  // namespace vbhost::detail
