// The test program's own global allocation functions, which count (per thread) every
// operator new the program and the libraries it loads make, and can make one of them fail:
// how a test takes memory away from an export. LISTLIB allocates only with the nothrow
// forms, so counting those counts LISTLIB's allocations; counting every form shows that a
// call allocates nothing at all. On Windows a program's operator new does not reach into a
// DLL, so there the counts hold the program's own allocations alone.
#pragma once

// Allocations on the calling thread so far: by every operator new replaced here (single and
// array, throwing and nothrow), or by the nothrow ones alone.
unsigned long allocations();
unsigned long nothrowAllocations();
// The nth nothrow allocation from now answers null (0: none fails).
void failNothrowAllocation(unsigned long nth);
// The nth allocation of any form from now fails: a nothrow one answers null, any other
// throws std::bad_alloc (0: none fails).
void failAllocation(unsigned long nth);
