// One host thread's calls into all four libraries, the same for the same thread number
// wherever and however often it runs, and a digest of every answer they gave.
#pragma once

#include <cstdint>
#include <string>

namespace concurrency_test {

// The machine every script expects: drive C: on a folder with one subfolder of files per
// thread, a fixed geometry and serial, a latch device on each thread's own port and a 64 KB
// block of conventional memory that each thread alone uses.
constexpr int kThreads = 8;
void prepareMachine(const std::string& folder);

struct Digest {
    uint64_t hash = 1469598103934665603u;  // FNV-1a
    uint64_t answers = 0;
    void add(const void* bytes, size_t count);
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    bool operator==(const Digest&) const = default;
};

struct Result {
    Digest digest;
    unsigned wrongSearches = 0;  // rounds whose search did not find exactly the thread's files
    bool operator==(const Result&) const = default;
};

// Runs the thread's script for the given number of rounds, with its own reference host
// published on the calling thread.
Result runScript(int thread, int rounds);

}  // namespace concurrency_test
