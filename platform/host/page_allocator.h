// An allocator whose large blocks are pages of their own, mapped from the system and given
// back to it when freed, so that what they hold is what the process's resident size shows of
// them, and goes from it with them; small blocks come from the heap.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vdm {

// Blocks of at least this many bytes are pages of their own.
inline constexpr size_t kPagedBlock = 32 * 1024;

// A block of that many bytes (std::bad_alloc when there is no memory), and its release.
void* allocateBlock(size_t bytes);
void freeBlock(void* block, size_t bytes) noexcept;
// What a block of that many bytes takes: whole pages for a paged one.
size_t blockBytes(size_t bytes);

template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(allocateBlock(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { freeBlock(block, count * sizeof(T)); }
    friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }
};

template <class T>
using PagedVector = std::vector<T, PageAllocator<T>>;
using PagedString = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;

// What a vector's room takes.
template <class T>
size_t roomBytes(const PagedVector<T>& vector) {
    return blockBytes(vector.capacity() * sizeof(T));
}

}  // namespace vdm
