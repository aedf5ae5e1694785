// The test program's own global allocation functions. LISTLIB allocates only with the
// nothrow forms, so counting those (per thread) counts LISTLIB's allocations, and making one
// of them fail is how a test takes memory away from an export.
#pragma once

namespace listlib_test {

unsigned long nothrowAllocations();
// The nth nothrow allocation from now answers null (0: none fails).
void failNothrowAllocation(unsigned long nth);

}  // namespace listlib_test
