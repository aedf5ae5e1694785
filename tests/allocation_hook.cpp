#include "allocation_hook.h"

#include <cstdlib>
#include <new>

namespace {
thread_local unsigned long all_allocations = 0;
thread_local unsigned long nothrow_allocations = 0;
thread_local unsigned long fail_nothrow_at = 0;
thread_local unsigned long fail_at = 0;

// Counts one allocation; false when it is the one to fail.
bool counted(bool nothrow) {
    bool fails = ++all_allocations == fail_at;
    if (nothrow) fails |= ++nothrow_allocations == fail_nothrow_at;
    return !fails;
}
}  // namespace

unsigned long allocations() {
    return all_allocations;
}
unsigned long nothrowAllocations() {
    return nothrow_allocations;
}
void failNothrowAllocation(unsigned long nth) {
    fail_nothrow_at = nth == 0 ? 0 : nothrow_allocations + nth;
}
void failAllocation(unsigned long nth) {
    fail_at = nth == 0 ? 0 : all_allocations + nth;
}

// Every form goes to malloc and free, so that each pair matches whatever the sanitizers check.
void* operator new(std::size_t size) {
    if (counted(false))
        if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(true) ? std::malloc(size ? size : 1) : nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
