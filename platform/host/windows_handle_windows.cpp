/*
 * Turns both failure values into null, so that one test guards CloseHandle, and swaps the thread's
 * error mode for a QuietErrors object's lifetime.
 */
#include <windows.h>

#include "host/windows_handle.h"

namespace vdm {

Handle::Handle(void* handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

Handle::~Handle() {
    if (handle_) CloseHandle(handle_);
}

QuietErrors::QuietErrors() {
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_);
}

QuietErrors::~QuietErrors() {
    // The mode is per thread, so this must run on the constructing thread.
    SetThreadErrorMode(old_, nullptr);
}

}  // namespace vdm
