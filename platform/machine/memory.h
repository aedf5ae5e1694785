// The emulated PC's real-mode memory: 1 MB plus the 64 KB - 16 bytes that segment FFFFh
// reaches. Every byte is accessed atomically, so hosts and libraries on several threads
// never race, and a multi-byte copy is a run of single-byte accesses, as on the bus.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vdm.h"

namespace vdm {

class Memory {
  public:
    static constexpr uint32_t kSize = VDM_MEMORY_SIZE;

    static Memory& instance();

    bool contains(uint32_t linear, size_t count) const {
        return linear <= kSize && count <= kSize - linear;
    }
    uint8_t read(uint32_t linear) const;
    void write(uint32_t linear, uint8_t value);
    // Both refuse (and copy nothing) when the run is not inside the memory.
    bool read(uint32_t linear, void* bytes, size_t count) const;
    bool write(uint32_t linear, const void* bytes, size_t count);
    void fill(uint32_t linear, uint8_t value, size_t count);

  private:
    Memory() = default;
    alignas(64) mutable uint8_t bytes_[kSize] = {};
};

// Lays down what a PC holds after boot; run at every reset, after the memory is cleared.
void writeBootImage(Memory& memory);

}  // namespace vdm
