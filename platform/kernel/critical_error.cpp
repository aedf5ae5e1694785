#include "kernel/critical_error.h"

#include <mutex>

#include "kernel/error_mode.h"
#include "vbguard.h"
#include "vdm.h"

namespace vdm {
namespace {

struct Handler {
    VdmCriticalErrorHandler handler = nullptr;
    void* context = nullptr;
};

// Made on first use, so that the machine's start may reach it before this file's
// initialisers have run (a mutex is not constant-initialised everywhere).
struct Installed {
    std::mutex lock;
    Handler handler;
};
Installed& installed() {
    static Installed current;
    return current;
}

void install(Handler handler) {
    auto& [lock, current] = installed();
    std::lock_guard guard(lock);
    current = handler;
}

}  // namespace

void resetCriticalErrorHandler() {
    install({});
}

bool retryAfterCriticalError(char letter) {
    if (taskErrorMode() & VDM_SEM_FAILCRITICALERRORS) return false;
    Handler current;
    {
        auto& [lock, handler] = installed();
        std::lock_guard guard(lock);
        current = handler;
    }
    // Called without the lock, so that the handler may change the drive or itself. One that
    // throws answers fail.
    return current.handler && vb::guarded(VDM_CRITICAL_FAIL, [&] {
                                  return current.handler(letter, current.context);
                              }) == VDM_CRITICAL_RETRY;
}

}  // namespace vdm

extern "C" void VdmSetCriticalErrorHandler(VdmCriticalErrorHandler handler, void* context) {
    vdm::install({handler, handler ? context : nullptr});
}
