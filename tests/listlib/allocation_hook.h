// The test program's own global allocation functions. LISTLIB allocates only with the
// nothrow forms, so counting those (per thread) counts LISTLIB's allocations, and making one
// of them fail is how a test takes memory away from an export. Counting every form shows
// that a call allocates nothing at all.
#pragma once

namespace listlib_test {

// Allocations on the calling thread so far: by every operator new replaced here (single and
// array, throwing and nothrow), or by the nothrow ones alone.
unsigned long allocations();
unsigned long nothrowAllocations();
// The nth nothrow allocation from now answers null (0: none fails).
void failNothrowAllocation(unsigned long nth);

}  // namespace listlib_test
