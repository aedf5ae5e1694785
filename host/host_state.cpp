#include "host_state.h"

namespace vbhost::detail {

void* HostArray::element(int16_t index) {
    size_t position = size_t(index - first);
    if (type == ElementType::String) return &strings[position];
    return values.data() + position * element_size;
}

HostArray* HostState::find(VbArrayRef array) const {
    if (array < kFirstRef || array - kFirstRef >= arrays.size()) return nullptr;
    return arrays[array - kFirstRef].get();
}

StringSlot* HostState::findSlot(const void* element) const {
    auto slot = static_cast<const StringSlot*>(element);
    auto after = string_arrays.upper_bound(slot);
    if (after == string_arrays.begin()) return nullptr;
    HostArray& array = *std::prev(after)->second;
    // Compare addresses as integers: a stray pointer is not part of any slot vector.
    auto begin = reinterpret_cast<uintptr_t>(array.strings.data());
    auto address = reinterpret_cast<uintptr_t>(element);
    if (address - begin >= array.strings.size() * sizeof(StringSlot)) return nullptr;
    if ((address - begin) % sizeof(StringSlot) != 0) return nullptr;
    return &array.strings[(address - begin) / sizeof(StringSlot)];
}

HostState*& publishedState() {
    thread_local HostState* state = nullptr;
    return state;
}

}  // namespace vbhost::detail
