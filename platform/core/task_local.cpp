#include "core/task_local.h"

#include <atomic>
#include <new>
#include <system_error>

namespace vdm {
namespace {

// Starts at 1 so that a task's first touch also sets its state up.
constinit std::atomic<uint64_t> generation{1};

}  // namespace

void renewTaskStates() {
    generation.fetch_add(1, std::memory_order_relaxed);
}

uint64_t resetGeneration() {
    return generation.load(std::memory_order_relaxed);
}

TaskSlots::TaskSlots(void (*destroy)(void*)) {
    if (const int error = pthread_key_create(&key_, destroy))
        throw std::system_error(error, std::generic_category(), "no thread key for task state");
}

void* TaskSlots::get() const {
    return pthread_getspecific(key_);
}

void TaskSlots::set(void* slot) const {
    if (pthread_setspecific(key_, slot) != 0) throw std::bad_alloc();
}

}  // namespace vdm
