/*
 * Splits blocks between malloc and VirtualAlloc by byte count, so a block must be freed with the
 * count it was allocated with.
 */
#include <windows.h>

#include <cstdlib>
#include <new>

#include "host/page_allocator.h"

namespace vdm {

size_t blockBytes(size_t bytes) {
    // VirtualAlloc reserves in steps of 64 KiB and commits whole pages.
    constexpr size_t kPage = 4096;
    // 40000 bytes count as ten pages, 40960.
    return bytes < kPagedBlock ? bytes : (bytes + kPage - 1) / kPage * kPage;
}

void* allocateBlock(size_t bytes) {
    if (bytes < kPagedBlock) {
        if (void* block = std::malloc(bytes ? bytes : 1)) return block;
        throw std::bad_alloc();
    }
    void* block = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!block) throw std::bad_alloc();
    return block;
}

void freeBlock(void* block, size_t bytes) noexcept {
    if (bytes < kPagedBlock) {
        std::free(block);
    } else {
        // MEM_RELEASE needs a size of zero and gives back the whole reservation.
        VirtualFree(block, 0, MEM_RELEASE);
    }
}

}  // namespace vdm
