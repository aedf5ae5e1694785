/*
 * Lays out an array's storage and turns an element address back into its string slot. Construction
 * fills one of two vectors by element type and sets base and stride over it, so address arithmetic
 * needs no type test later. findSlot relies on the string vectors staying where they are, since
 * string_arrays is keyed by their start.
 */
#include "host_state.h"

namespace vbhost::detail {

namespace {
size_t numericSize(ElementType type) {
    switch (type) {
        case ElementType::Integer:
            return 2;
        case ElementType::Long:
        case ElementType::Single:
            return 4;
        case ElementType::Currency:
            return 8;
        case ElementType::String:
            break;
    }
    return 0;
}
}  // namespace

// The subtraction runs in int, so -32768 to 32767 gives 65536 elements without overflow.
StoredArray::StoredArray(ElementType type, int16_t first, int16_t last)
    : type(type), first(first), last(last), length(first > last ? 0 : size_t(last - first + 1)) {
    if (type == ElementType::String) {
        strings.resize(length);
        base = reinterpret_cast<std::byte*>(strings.data());
        stride = sizeof(StringSlot);
    } else {
        stride = numericSize(type);
        values.resize(length * stride);
        base = values.data();
    }
}

StringSlot* HostState::findSlot(const void* element) const {
    auto slot = static_cast<const StringSlot*>(element);
    // The array before the first one starting above the address is the sole candidate.
    auto after = string_arrays.upper_bound(slot);
    if (after == string_arrays.begin()) return nullptr;
    StoredArray& array = *std::prev(after)->second;
    // Compare addresses as integers: a stray pointer is not part of any slot vector.
    auto begin = reinterpret_cast<uintptr_t>(array.strings.data());
    auto address = reinterpret_cast<uintptr_t>(element);
    if (address - begin >= array.strings.size() * sizeof(StringSlot)) return nullptr;
    if ((address - begin) % sizeof(StringSlot) != 0) return nullptr;
    return &array.strings[(address - begin) / sizeof(StringSlot)];
}

}  // namespace vbhost::detail
