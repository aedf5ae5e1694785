// The process's resident size as the system counts it (Linux's /proc/self/statm), for tests
// that bound what the platform holds in memory.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

inline size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
