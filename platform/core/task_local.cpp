#include "core/task_local.h"

#include <atomic>
#include <new>
#include <system_error>

#include "win16.h"

namespace vdm {
namespace {

// The calling task's calls in flight, and the generation the outermost one began in. Every
// request counts one: where thread-local storage is native, at a fixed offset from the
// thread pointer rather than through a call.
struct CallsInFlight {
    unsigned depth = 0;
    uint64_t generation = 0;
};
#ifdef __ELF__
[[gnu::tls_model("initial-exec")]]
#endif
constinit thread_local CallsInFlight calls;

}  // namespace

constinit TaskStates TaskStates::states_;

uint64_t taskGeneration() {
    return calls.depth ? calls.generation : TaskStates::instance().latest();
}

void beginTaskCall() {
    if (calls.depth++ == 0) calls.generation = TaskStates::instance().latest();
}

void endTaskCall() {
    if (calls.depth) --calls.depth;  // an end without a begin ends nothing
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

extern "C" void VdmBeginTaskCall(void) {
    vdm::beginTaskCall();
}

extern "C" void VdmEndTaskCall(void) {
    vdm::endTaskCall();
}
