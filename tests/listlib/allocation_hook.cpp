/*
 * Replaces the global allocation functions with counting ones over malloc and free, and can make
 * one chosen nothrow allocation fail. The counters and the failure point belong to each thread, so
 * allocations on other threads do not disturb a test.
 */
#include "allocation_hook.h"

#include <cstdlib>
#include <new>

namespace {
thread_local unsigned long all_allocations = 0;
thread_local unsigned long nothrow_allocations = 0;
thread_local unsigned long fail_at = 0;
}  // namespace

namespace listlib_test {
unsigned long allocations() {
    return all_allocations;
}
unsigned long nothrowAllocations() {
    return nothrow_allocations;
}
void failNothrowAllocation(unsigned long nth) {
    // Stored as an absolute count: with 5 made so far, nth 1 gives 6. Only that one fails, and 0
    // never matches because the counter is raised before the comparison.
    fail_at = nth == 0 ? 0 : nothrow_allocations + nth;
}
}  // namespace listlib_test

// Every form goes to malloc and free, so that each pair matches whatever the sanitizers check.
void* operator new(std::size_t size) {
    ++all_allocations;
    // malloc(0) may return null, which would look like a failure, so one byte is asked for
    // instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once, in the single form.
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++all_allocations;
    if (++nothrow_allocations == fail_at) return nullptr;
    return std::malloc(size ? size : 1);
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
