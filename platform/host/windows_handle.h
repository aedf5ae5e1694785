// What the platform's Windows files share: a handle closed with its object, and requests
// made without a prompt from Windows. Free of windows.h, so that host_facts.h holds a handle
// without bringing Windows' macros into every file of the DOS.
#pragma once

#include <utility>

namespace vdm {

// A handle (a HANDLE) closed with the object; none for null and for INVALID_HANDLE_VALUE, the
// two ways Windows answers that it opened nothing.
class Handle {
  public:
    Handle() = default;
    explicit Handle(void* handle);
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Handle();
    void* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    void* handle_ = nullptr;
};

// No prompt from Windows for a drive without its medium, whatever the process's error mode.
class QuietErrors {
  public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

  private:
    unsigned long old_ = 0;  // the thread's error mode before, a DWORD
};

}  // namespace vdm
