// One export's view of a host array. Through the table published on the calling thread: the
// first and last index of dimension 1 as two HOSTARRAYBOUNDS answers give them, and each
// element's address asked afresh. On Windows with no table published: Visual Basic's own
// array as the binding lays it out (VbSafeArrayBlock), any number of elements in one block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "outcome.h"
#include "vbhost.h"

namespace listlib {

// The two ways to the elements, each a walk in index order: walk(action) calls
// action(position, element address) for every position until it answers false, and says
// whether every element was visited.
struct BlockWalk {
    char* elements;
    size_t stride, count;
    template <class Action>
    bool operator()(Action&& action) const {
        for (size_t p = 0; p < count; ++p)
            if (!action(p, static_cast<void*>(elements + p * stride))) return false;
        return true;
    }
};
// HOSTARRAYELEMENT for each index, asked afresh every time; null where the host has none.
struct TableWalk {
    void* (*elementOf)(VbArrayRef array, int16_t count, const int16_t* indices);
    VbArrayRef ref;
    int16_t first;
    size_t count;
    // Counts in 32 bits, so that a last index of 32767 ends it.
    template <class Action>
    bool operator()(Action&& action) const {
        const int32_t end = first + int32_t(count);
        for (int32_t k = first; k < end; ++k) {
            auto index = int16_t(k);
            if (!action(size_t(k - first), elementOf(ref, 1, &index))) return false;
        }
        return true;
    }
};

struct HostArrayView {
    const VbHostServices* host = nullptr;  // the published table; null for a block
    VbArrayRef ref = 0;
    int16_t first = 0;  // the table's first index
    size_t count = 0;
    // A block: the element of position 0, the others following at stride bytes, and for
    // strings the text of an element.
    char* elements = nullptr;
    size_t stride = 0;
    const char* (*text)(const void* element, size_t* length) = nullptr;

    // Calls body(walk) with the walk of this array's kind, so that each kind's code holds its
    // own loops, with what they use in registers.
    template <class Body>
    decltype(auto) withWalk(Body&& body) const {
        if (elements) return body(BlockWalk{elements, stride, count});
        return body(TableWalk{host ? host->HOSTARRAYELEMENT : nullptr, ref, first, count});
    }
    template <class Action>
    bool walk(Action&& action) const {
        return withWalk([&](auto walk) { return walk(action); });
    }
    // One element's address, asked afresh.
    void* element(size_t position) const {
        if (elements) return elements + position * stride;
        auto index = int16_t(first + int32_t(position));
        return host->HOSTARRAYELEMENT(ref, 1, &index);
    }
};

// Binds to the calling thread's services (on Windows, with none published, to Visual Basic's
// arrays), sets the floating-point state and takes the bounds. WrongArray when there is
// nothing to reach the array through, or it is not one of the export's element type and one
// dimension; the view has no elements then.
Outcome viewHostArray(VbArrayRef ref, VbElementType type, HostArrayView& view);

}  // namespace listlib
