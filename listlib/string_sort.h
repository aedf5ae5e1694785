// The working copy of a string sort: one record per string with its next 8 bytes as a key,
// sorted 8 bytes at a time from the front. A group of records is put in order of its keys
// (a radix sort of the keys when large, the adaptive sort when small); each run of equal
// keys then splits into the strings that end within those 8 bytes, which come first in
// order of length, and the longer ones, which load their next 8 bytes and are sorted the
// same way. A long shared prefix costs one pass over the run per 8 bytes, and each 8 bytes
// of a string are loaded once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "adaptive_sort.h"
#include "radix_sort.h"

namespace listlib {

struct StringRecord {
    uint64_t key;     // bytes 8 * depth to 8 * depth + 7, first byte highest, 0 past the end
    uint32_t offset;  // in the arena
    uint16_t length;
};

// The 8 bytes of a string from byte 8 * depth on as a number whose order is their order.
inline uint64_t chunkOf(const char* text, uint16_t length, size_t depth) {
    const size_t from = 8 * depth;
    if (from >= length) return 0;
    uint64_t bytes = 0;
    if (length - from >= 8) {
        std::memcpy(&bytes, text + from, 8);  // one load
    } else {
        std::memcpy(&bytes, text + from, length - from);
    }
    if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap64(bytes);
    return bytes;
}

namespace strings {

// Groups at least this large sort their keys by radix.
constexpr size_t kRadixGroup = 256;

struct KeyOf {
    uint64_t operator()(const StringRecord& r) const { return r.key; }
};

// Puts r[0..n) in order of their keys.
inline void sortKeys(StringRecord* r, StringRecord* scratch, size_t n) {
    if (n < kRadixGroup) {
        adaptiveSort(r, n,
                     [](const StringRecord& a, const StringRecord& b) { return a.key > b.key; });
        return;
    }
    auto [lowest, highest] = radix::keyRange(r, n, KeyOf{});
    Scratch<StringRecord> second(scratch, n);
    const StringRecord* sorted = radixSortInRange(r, second, n, KeyOf{}, lowest, highest);
    if (sorted != r) std::copy_n(sorted, n, r);
}

// Records whose keys at this depth are equal: those that end within these 8 bytes go first,
// by length; returns where the longer ones start, with their keys of the next depth loaded.
inline size_t splitEnded(StringRecord* r, size_t n, size_t depth, const char* arena) {
    const size_t end = 8 * (depth + 1);
    StringRecord* longer =
        std::partition(r, r + n, [end](const StringRecord& x) { return x.length <= end; });
    adaptiveSort(r, size_t(longer - r),
                 [](const StringRecord& a, const StringRecord& b) { return a.length > b.length; });
    for (StringRecord* x = longer; x != r + n; ++x)
        x->key = chunkOf(arena + x->offset, x->length, depth + 1);
    return size_t(longer - r);
}

// Sorts r[0..n), whose keys are those of this depth and whose bytes before it are equal.
// Every run but the largest is sorted by a call of its own (at most half the records, so
// calls nest no deeper than the bits of n); the largest goes on in the loop.
inline void sortGroup(StringRecord* r, StringRecord* scratch, size_t n, size_t depth,
                      const char* arena) {
    while (n > 1) {
        sortKeys(r, scratch, n);
        StringRecord* largest = nullptr;
        size_t largestSize = 0;
        for (size_t run = 0; run < n;) {
            size_t end = run + 1;
            while (end < n && r[end].key == r[run].key) ++end;
            if (end - run > 1) {
                StringRecord* group = r + run;
                size_t ended = splitEnded(group, end - run, depth, arena);
                size_t rest = end - run - ended;
                if (rest > largestSize) {
                    if (largest) sortGroup(largest, scratch, largestSize, depth + 1, arena);
                    largest = group + ended;
                    largestSize = rest;
                } else {
                    sortGroup(group + ended, scratch, rest, depth + 1, arena);
                }
            }
            run = end;
        }
        r = largest;
        n = largestSize;
        ++depth;
    }
}

}  // namespace strings

// The string order on records at depth 0: bytes as unsigned values, then length.
inline bool stringLess(const StringRecord& a, const StringRecord& b, const char* arena) {
    if (a.key != b.key) return a.key < b.key;
    size_t common = std::min(a.length, b.length);
    int order =
        common <= 8 ? 0 : std::memcmp(arena + a.offset + 8, arena + b.offset + 8, common - 8);
    return order != 0 ? order < 0 : a.length < b.length;
}

// Sorts the records of n strings (keys of depth 0 loaded) with scratch room for n more.
inline void sortStringRecords(StringRecord* r, StringRecord* scratch, size_t n, const char* arena) {
    strings::sortGroup(r, scratch, n, 0, arena);
}

}  // namespace listlib
