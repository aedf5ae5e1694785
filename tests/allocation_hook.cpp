/*
 * Sends global new and delete to malloc and free, after a counter check that can refuse the
 * allocation. An armed failure is kept as an absolute count, so it strikes once. It must be armed
 * on the thread that will allocate.
 */
#include "allocation_hook.h"

#include <cstdlib>
#include <new>

namespace {
thread_local unsigned long allSeen = 0;
thread_local unsigned long nothrowSeen = 0;
thread_local unsigned long failNothrowAt = 0;
thread_local unsigned long failAt = 0;

// Counts one allocation; false when it is the one to fail.
bool counted(bool nothrow) {
    bool fails = ++allSeen == failAt;
    // No short-circuit here: the nothrow count advances even when the first test has already
    // matched.
    if (nothrow) fails |= ++nothrowSeen == failNothrowAt;
    return !fails;
}
}  // namespace

unsigned long allocations() {
    return allSeen;
}
unsigned long nothrowAllocations() {
    return nothrowSeen;
}
void failNothrowAllocation(unsigned long nth) {
    failNothrowAt = nth == 0 ? 0 : nothrowSeen + nth;
}
void failAllocation(unsigned long nth) {
    // With 10 seen, nth 1 stores 11, which the next allocation's increment reaches.
    failAt = nth == 0 ? 0 : allSeen + nth;
}

// Every form goes to malloc and free, so that each pair matches whatever the sanitizers check.
void* operator new(std::size_t size) {
    // A zero size asks for one byte, since malloc(0) may answer null.
    if (counted(false))
        if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards uncounted, so an array counts once.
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
