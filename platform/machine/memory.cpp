#include "machine/memory.h"

#include <atomic>

#include "core/reset.h"

namespace vdm {
namespace {

void resetMemory() {
    Memory& memory = Memory::instance();
    memory.fill(0, 0, Memory::kSize);
    writeBootImage(memory);
}

const ResetHook hook(0, resetMemory);

}  // namespace

Memory& Memory::instance() {
    static Memory* memory = [] {
        static Memory m;
        writeBootImage(m);
        return &m;
    }();
    return *memory;
}

uint8_t Memory::read(uint32_t linear) const {
    return std::atomic_ref<uint8_t>(bytes_[linear]).load(std::memory_order_relaxed);
}

void Memory::write(uint32_t linear, uint8_t value) {
    std::atomic_ref<uint8_t>(bytes_[linear]).store(value, std::memory_order_relaxed);
}

bool Memory::read(uint32_t linear, void* bytes, size_t count) const {
    if (!contains(linear, count)) return false;
    auto* out = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) out[i] = read(linear + static_cast<uint32_t>(i));
    return true;
}

bool Memory::write(uint32_t linear, const void* bytes, size_t count) {
    if (!contains(linear, count)) return false;
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) write(linear + static_cast<uint32_t>(i), in[i]);
    return true;
}

void Memory::fill(uint32_t linear, uint8_t value, size_t count) {
    for (size_t i = 0; i < count && linear + i < kSize; ++i)
        write(linear + static_cast<uint32_t>(i), value);
}

}  // namespace vdm

extern "C" int VdmReadLinear(uint32_t linear, void* bytes, size_t count) {
    return vdm::Memory::instance().read(linear, bytes, count);
}

extern "C" int VdmWriteLinear(uint32_t linear, const void* bytes, size_t count) {
    return vdm::Memory::instance().write(linear, bytes, count);
}
