// A switch that fails the next request of one kind, held by the part that serves the request:
// the host arms it, the request it fails takes it, and the part's reset clears it.
#pragma once

#include <atomic>

namespace vdm {

class FailNext {
  public:
    void arm() { armed_.store(true, std::memory_order_relaxed); }
    // True for the one request that takes the armed switch. The load first keeps the common
    // path, an unarmed switch, free of a write to the shared flag.
    bool take() {
        return armed_.load(std::memory_order_relaxed) &&
               armed_.exchange(false, std::memory_order_relaxed);
    }
    void reset() { armed_.store(false, std::memory_order_relaxed); }

  private:
    std::atomic<bool> armed_{false};
};

}  // namespace vdm
