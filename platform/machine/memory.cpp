#include "machine/memory.h"

#include "core/reset.h"

namespace vdm {

Memory Memory::memory_;

namespace {

void resetMemory() {
    Memory& memory = Memory::instance();
    memory.fill(0, 0, Memory::kSize);
    writeBootImage(memory);
}

const ResetHook hook(0, resetMemory);

// The boot image is in place from load on, for hosts that never reset.
const bool booted = (writeBootImage(Memory::instance()), true);

}  // namespace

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
