#include "host_state.h"

namespace vbhost::detail {

StoredArray::StoredArray(VbElementType type, int16_t first, int16_t last)
    : type(type), first(first), last(last), length(first > last ? 0 : size_t(last - first + 1)) {
    if (type == VB_ELEMENT_STRING) {
        strings.resize(length);
        base = reinterpret_cast<std::byte*>(strings.data());
        stride = sizeof(StringSlot);
    } else {
        stride = VbNumericElementSize(type);
        values.resize(length * stride);
        base = values.data();
    }
}

StringSlot* HostState::findSlot(const void* element) const {
    auto slot = static_cast<const StringSlot*>(element);
    auto after = stringArrays.upper_bound(slot);
    if (after == stringArrays.begin()) return nullptr;
    StoredArray& array = *std::prev(after)->second;
    // Compare addresses as integers: a stray pointer is not part of any slot vector.
    auto begin = reinterpret_cast<uintptr_t>(array.strings.data());
    auto address = reinterpret_cast<uintptr_t>(element);
    if (address - begin >= array.strings.size() * sizeof(StringSlot)) return nullptr;
    if ((address - begin) % sizeof(StringSlot) != 0) return nullptr;
    return &array.strings[(address - begin) / sizeof(StringSlot)];
}

}  // namespace vbhost::detail
