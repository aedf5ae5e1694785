// State that each task (a calling thread) holds for itself: its transfer area and search,
// its error mode. VdmReset cannot reach into other threads, so it moves a generation on and
// each task's state goes back to its start the next time that task touches it.
#pragma once

#include <cstdint>

namespace vdm {

uint64_t resetGeneration();

template <class T>
T& taskLocal() {
    thread_local struct {
        uint64_t generation = 0;
        T value{};
    } slot;
    if (const uint64_t now = resetGeneration(); slot.generation != now) {
        slot.value = T{};
        slot.generation = now;
    }
    return slot.value;
}

}  // namespace vdm
