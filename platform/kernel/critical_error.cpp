#include "kernel/critical_error.h"

#include "kernel/error_mode.h"
#include "vbguard.h"

namespace vdm {

// Made on first use, so that the machine's start may reach it before this file's
// initialisers have run (a mutex is not constant-initialised everywhere).
CriticalErrorHandler& CriticalErrorHandler::instance() {
    static CriticalErrorHandler installed;
    return installed;
}

void CriticalErrorHandler::install(VdmCriticalErrorHandler handler, void* context) {
    std::lock_guard guard(lock_);
    handler_ = handler;
    context_ = handler ? context : nullptr;
}

void CriticalErrorHandler::reset() {
    install(nullptr, nullptr);
}

bool CriticalErrorHandler::retry(char letter) {
    if (taskErrorMode() & VDM_SEM_FAILCRITICALERRORS) return false;
    VdmCriticalErrorHandler handler;
    void* context;
    {
        std::lock_guard guard(lock_);
        handler = handler_;
        context = context_;
    }
    // Called without the lock, so that the handler may change the drive or itself. One that
    // throws answers fail.
    return handler && vb::guarded(VDM_CRITICAL_FAIL, [&] { return handler(letter, context); }) ==
                          VDM_CRITICAL_RETRY;
}

}  // namespace vdm

extern "C" void VdmSetCriticalErrorHandler(VdmCriticalErrorHandler handler, void* context) {
    vdm::CriticalErrorHandler::instance().install(handler, context);
}
