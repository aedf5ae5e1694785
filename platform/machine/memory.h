// The emulated PC's real-mode memory: 1 MB plus the 64 KB - 16 bytes that segment FFFFh
// reaches. Every byte is accessed atomically, so hosts and libraries on several threads
// never race, and a multi-byte copy is a run of single-byte accesses, as on the bus.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vdm.h"

namespace vdm {

class Memory {
  public:
    static constexpr uint32_t kSize = VDM_MEMORY_SIZE;

    static Memory& instance() { return memory_; }

    bool contains(uint32_t linear, size_t count) const {
        return linear <= kSize && count <= kSize - linear;
    }
    uint8_t read(uint32_t linear) const {
        return std::atomic_ref<uint8_t>(bytes_[linear]).load(std::memory_order_relaxed);
    }
    void write(uint32_t linear, uint8_t value) {
        std::atomic_ref<uint8_t>(bytes_[linear]).store(value, std::memory_order_relaxed);
    }
    // Both refuse (and copy nothing) when the run is not inside the memory.
    bool read(uint32_t linear, void* bytes, size_t count) const {
        if (!contains(linear, count)) return false;
        auto* out = static_cast<uint8_t*>(bytes);
        for (size_t i = 0; i < count; ++i) out[i] = read(linear + static_cast<uint32_t>(i));
        return true;
    }
    bool write(uint32_t linear, const void* bytes, size_t count) {
        if (!contains(linear, count)) return false;
        const auto* in = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < count; ++i) write(linear + static_cast<uint32_t>(i), in[i]);
        return true;
    }
    void fill(uint32_t linear, uint8_t value, size_t count);
    // Cleared, then the boot image laid down.
    void reset();

  private:
    Memory() = default;
    // Constant-initialised, so reaching it needs no guard; the machine's start lays the boot
    // image down while libvdm loads. The accessors are inline because a selector access runs
    // through them.
    static Memory memory_;
    alignas(64) mutable uint8_t bytes_[kSize] = {};
    std::atomic<bool> started_{false};  // the machine has started: a reset clears the bytes
};

}  // namespace vdm
