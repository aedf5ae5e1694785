// One export's view of a host array: the services published on the calling thread, and the
// first and last index of dimension 1 as two HOSTARRAYBOUNDS answers give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "vbhost.h"

namespace listlib {

struct HostArrayView {
    const VbHostServices& host;
    VbArrayRef ref;
    int16_t first, last;

    size_t size() const { return first > last ? 0 : size_t(last - first + 1); }

    // HOSTARRAYELEMENT for one index, asked afresh every time; null when the host has none.
    void* element(int16_t index) const { return host.HOSTARRAYELEMENT(ref, 1, &index); }

    // Calls action(position, element address) for every index from first to last, in order,
    // until it answers false; says whether every element was visited. The loop counts in 32
    // bits so that a last index of 32767 ends it.
    template <class Action>
    bool walk(Action&& action) const {
        for (int32_t k = first; k <= last; ++k)
            if (!action(size_t(k - first), element(int16_t(k)))) return false;
        return true;
    }
};

// Binds to the calling thread's services, names the export's element type to the platform,
// sets the floating-point state and takes the bounds; nothing when no usable table is
// published (the export then touches nothing).
std::optional<HostArrayView> viewHostArray(VbArrayRef ref, VbElementType type);

}  // namespace listlib
