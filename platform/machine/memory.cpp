#include "machine/memory.h"

#include "machine/boot_image.h"

namespace vdm {

constinit Memory Memory::memory_;

void Memory::reset() {
    // The bytes start as zeros: the machine's start, the first reset, lays the boot image alone.
    if (started_.exchange(true, std::memory_order_relaxed)) fill(0, 0, kSize);
    writeBootImage(*this);
}

void Memory::fill(uint32_t linear, uint8_t value, size_t count) {
    // Clips at the end of memory: from kSize - 2, a count of 5 writes 2 bytes.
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
