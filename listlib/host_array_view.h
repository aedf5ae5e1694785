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

    // HOSTARRAYELEMENT for one index, asked afresh every time; null when the host has none.
    void* element(size_t position) const {
        if (elements) return elements + position * stride;
        auto index = int16_t(first + int32_t(position));
        return host->HOSTARRAYELEMENT(ref, 1, &index);
    }

    // Calls action(position, element address) for every position in index order, until it
    // answers false; says whether every element was visited.
    template <class Action>
    bool walk(Action&& action) const {
        if (elements) {
            for (size_t p = 0; p < count; ++p)
                if (!action(p, static_cast<void*>(elements + p * stride))) return false;
            return true;
        }
        for (size_t p = 0; p < count; ++p)
            if (!action(p, element(p))) return false;
        return true;
    }
};

// Binds to the calling thread's services (on Windows, with none published, to Visual Basic's
// arrays), sets the floating-point state and takes the bounds. WrongArray when there is
// nothing to reach the array through, or it is not one of the export's element type and one
// dimension; the view has no elements then.
Outcome viewHostArray(VbArrayRef ref, VbElementType type, HostArrayView& view);

}  // namespace listlib
