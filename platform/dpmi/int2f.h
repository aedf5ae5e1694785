// The processor mode that the multiplex interrupt (INT 2Fh) reports.
#pragma once

#include <atomic>

namespace vdm {

class CpuMode {
  public:
    static CpuMode& instance() { return mode_; }

    bool real() const { return real_.load(std::memory_order_relaxed); }
    void setReal(bool real) { real_.store(real, std::memory_order_relaxed); }
    void reset() { setReal(false); }  // protected mode

  private:
    CpuMode() = default;
    static CpuMode mode_;  // constant-initialised: the machine's start may reach it first
    std::atomic<bool> real_{false};
};

}  // namespace vdm
