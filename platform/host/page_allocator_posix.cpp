/*
 * Serves blocks below kPagedBlock from malloc and larger ones from private anonymous mappings. The
 * byte count alone tells the two apart, so freeBlock must get the count that allocateBlock got.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "host/page_allocator.h"

namespace vdm {
namespace {

size_t pageSize() {
    static const auto size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

size_t blockBytes(size_t bytes) {
    if (bytes < kPagedBlock) return bytes;
    // Rounds up: with 4096-byte pages, 32769 bytes take 36864.
    return (bytes + pageSize() - 1) / pageSize() * pageSize();
}

void* allocateBlock(size_t bytes) {
    if (bytes < kPagedBlock) {
        // malloc(0) may return null, which would pass for lack of memory.
        if (void* block = std::malloc(bytes ? bytes : 1)) return block;
        throw std::bad_alloc();
    }
    void* block = mmap(nullptr, blockBytes(bytes), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void freeBlock(void* block, size_t bytes) noexcept {
    if (bytes < kPagedBlock) {
        std::free(block);
    } else {
        munmap(block, blockBytes(bytes));
    }
}

}  // namespace vdm
