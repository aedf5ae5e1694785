#include "kernel/critical_error.h"

#include <mutex>

#include "core/reset.h"
#include "kernel/error_mode.h"
#include "vdm.h"

namespace vdm {
namespace {

struct Handler {
    VdmCriticalErrorHandler handler = nullptr;
    void* context = nullptr;
};

std::mutex lock;
Handler installed;

const ResetHook hook(1, [] {
    std::lock_guard guard(lock);
    installed = {};
});

}  // namespace

bool retryAfterCriticalError(char letter) {
    if (taskErrorMode() & VDM_SEM_FAILCRITICALERRORS) return false;
    Handler current;
    {
        std::lock_guard guard(lock);
        current = installed;
    }
    // Called without the lock, so that the handler may change the drive or itself.
    return current.handler && current.handler(letter, current.context) == VDM_CRITICAL_RETRY;
}

}  // namespace vdm

extern "C" void VdmSetCriticalErrorHandler(VdmCriticalErrorHandler handler, void* context) {
    std::lock_guard guard(vdm::lock);
    vdm::installed = {handler, handler ? context : nullptr};
}
