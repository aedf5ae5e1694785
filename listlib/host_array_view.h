// One export's view of a host array, one of two kinds decided once when the export binds.
// Through the table published on the calling thread: the first and last index of dimension 1
// as two HOSTARRAYBOUNDS answers give them, and each element's address asked afresh. On
// Windows with no table published: Visual Basic's own array as the binding lays it out
// (VbSafeArrayBlock), any number of elements in one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "outcome.h"
#include "vbhost.h"

namespace listlib {

// Each kind walks in index order: walk(action) calls action(position, element address) for
// every position until it answers false, and says whether every element was visited.

// HOSTARRAYELEMENT for each index, asked afresh every time; null where the host has none.
struct TableArray {
    const VbHostServices* host;
    VbArrayRef ref;
    int16_t first;
    size_t count;

    void* element(size_t position) const {
        auto index = int16_t(first + int32_t(position));
        return host->HOSTARRAYELEMENT(ref, 1, &index);
    }
    // Counts in 32 bits, so that a last index of 32767 ends it.
    template <class Action>
    bool walk(Action&& action) const {
        const auto elementOf = host->HOSTARRAYELEMENT;
        const int32_t end = first + int32_t(count);
        for (int32_t k = first; k < end; ++k) {
            auto index = int16_t(k);
            if (!action(size_t(k - first), elementOf(ref, 1, &index))) return false;
        }
        return true;
    }
};

#ifdef _WIN32
// The element of position 0, the others following at stride bytes, and for strings the text
// of an element.
struct BlockArray {
    char* elements;
    size_t stride, count;
    const char* (*text)(const void* element, size_t* length);

    void* element(size_t position) const { return elements + position * stride; }
    template <class Action>
    bool walk(Action&& action) const {
        for (size_t p = 0; p < count; ++p)
            if (!action(p, element(p))) return false;
        return true;
    }
};
using HostArrayView = std::variant<TableArray, BlockArray>;
#else
using HostArrayView = std::variant<TableArray>;
#endif

// Binds to the calling thread's services (on Windows, with none published, to Visual Basic's
// arrays), sets the floating-point state and takes the bounds. WrongArray when there is
// nothing to reach the array through, or it is not one of the export's element type and one
// dimension.
Outcome viewHostArray(VbArrayRef ref, VbElementType type, HostArrayView& view);

// Views the array and answers body(array) with the kind's own type, so that each kind's code
// holds its own loops, with what they use in registers; the failure, without calling body,
// when there is no view.
template <class Body>
Outcome withHostArray(VbArrayRef ref, VbElementType type, Body&& body) {
    HostArrayView view;
    if (Outcome outcome = viewHostArray(ref, type, view); outcome != Outcome::kDone) return outcome;
    return std::visit(body, view);
}

}  // namespace listlib
