// The host's critical-error handler, which decides how a request that meets a drive that is
// not ready goes on.
#pragma once

#include <mutex>

#include "vdm.h"

namespace vdm {

class CriticalErrorHandler {
  public:
    static CriticalErrorHandler& instance();

    void install(VdmCriticalErrorHandler handler, void* context);
    // True when the request should try the drive again: the task's error mode lets the
    // handler be asked and it answered retry.
    bool retry(char letter);
    void reset();  // back to the default handler, which answers fail

  private:
    CriticalErrorHandler() = default;

    std::mutex lock_;
    VdmCriticalErrorHandler handler_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace vdm
