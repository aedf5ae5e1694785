// LSD radix sort of a numeric working copy by an order-preserving unsigned key per element.
// Input in order either way is settled first (presorted.h); one pass finds the key range; then for
// each digit of key - lowest key, a pass counts it and, unless every element has the same digit,
// one moves the elements, stably, between the working copy and a second buffer of the same size.
// Digits have at most 12 bits from about 4096 elements (fewer passes), 8 below (smaller count
// tables). A working copy larger than the caches is first put in order of its leading 9 bits
// where it lies, into buckets that fit them, and each bucket then takes the LSD passes on its
// own, in the caches, with a second buffer no larger than the largest bucket.
//
// Used only where elements with equal keys are identical, so any correct sort agrees.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "presorted.h"
#include "scratch.h"

namespace listlib {
namespace radix {

constexpr size_t kWideDigitsFrom = 4096;
constexpr unsigned kNarrowBits = 8, kWideBits = 12;  // the most a digit has

// The lowest and highest key, in several lanes so that the comparisons overlap.
template <class T, class KeyOf>
auto keyRange(const T* v, size_t n, KeyOf keyOf) {
    using K = decltype(keyOf(v[0]));
    constexpr size_t kLanes = 8;
    K low[kLanes], high[kLanes];
    std::fill_n(low, kLanes, keyOf(v[0]));
    std::fill_n(high, kLanes, keyOf(v[0]));
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (size_t l = 0; l < kLanes; ++l) {
            K key = keyOf(v[i + l]);
            low[l] = std::min(low[l], key);
            high[l] = std::max(high[l], key);
        }
    }
    for (; i < n; ++i) {
        low[0] = std::min(low[0], keyOf(v[i]));
        high[0] = std::max(high[0], keyOf(v[i]));
    }
    return std::pair{*std::min_element(low, low + kLanes), *std::max_element(high, high + kLanes)};
}

// Moves src to dst ordered by one digit, stably; false (and nothing moved) when every
// element has the same digit. The two halves of src are counted and moved side by side with
// counts of their own, so that neighbours with the same digit (as in runs and interleaved
// runs) do not wait on one another's count.
template <class T, class Digit>
bool countAndScatter(const T* src, T* dst, size_t n, size_t buckets, Digit digit) {
    uint32_t firstHalf[size_t(1) << kWideBits], secondHalf[size_t(1) << kWideBits];
    std::fill_n(firstHalf, buckets, 0);
    std::fill_n(secondHalf, buckets, 0);
    const size_t half = n / 2;
    const T* second = src + half;
    for (size_t i = 0; i < half; ++i) {
        ++firstHalf[digit(src[i])];
        ++secondHalf[digit(second[i])];
    }
    if (n % 2) ++secondHalf[digit(src[n - 1])];
    if (firstHalf[digit(src[0])] + secondHalf[digit(src[0])] == n) return false;
    // Each bucket takes the first half's elements, then the second half's.
    uint32_t offset = 0;
    for (size_t b = 0; b < buckets; ++b) {
        offset += std::exchange(firstHalf[b], offset);
        offset += std::exchange(secondHalf[b], offset);
    }
    for (size_t i = 0; i < half; ++i) {
        T x = src[i], y = second[i];
        dst[firstHalf[digit(x)]++] = x;
        dst[secondHalf[digit(y)]++] = y;
    }
    if (n % 2) dst[secondHalf[digit(src[n - 1])]] = src[n - 1];
    return true;
}

// Calls use(digit) with the function that gives bits shift to shift + bits - 1 of
// key - lowest. A 64-bit key on a 32-bit machine gives them from the 32-bit half they lie in,
// or from both where they straddle the two, chosen once for the pass: a shift of the whole
// key takes several instructions and a branch there.
template <class T, class KeyOf, class K, class Use>
void withDigit(KeyOf keyOf, K lowest, unsigned shift, unsigned bits, Use use) {
    const size_t mask = (size_t(1) << bits) - 1;
    if constexpr (sizeof(K) > sizeof(size_t)) {
        auto rest = [=](const T& x) { return K(keyOf(x) - lowest); };
        if (shift >= 32) {
            use([=](const T& x) { return size_t(uint32_t(rest(x) >> 32) >> (shift - 32)) & mask; });
        } else if (shift + bits <= 32) {
            use([=](const T& x) { return size_t(uint32_t(rest(x)) >> shift) & mask; });
        } else {
            use([=](const T& x) {
                const K k = rest(x);
                return size_t(uint32_t(k) >> shift | uint32_t(k >> 32) << (32 - shift)) & mask;
            });
        }
    } else {
        use([=](const T& x) { return size_t(K(keyOf(x) - lowest) >> shift) & mask; });
    }
}

// Digits of at most kMaxBits, as few as cover the range, each as narrow as that allows
// (fewer buckets move faster).
template <unsigned kMaxBits, class T, class KeyOf, class K>
T* sortByDigits(T* v, T* scratch, size_t n, KeyOf keyOf, K lowest, K range) {
    const auto width = unsigned(std::bit_width(range));
    const unsigned digits = (width + kMaxBits - 1) / kMaxBits;
    const unsigned bits = (width + digits - 1) / digits;
    const size_t buckets = size_t(1) << bits;
    T* src = v;
    T* dst = scratch;
    for (unsigned d = 0; d < digits; ++d) {
        withDigit<T>(keyOf, lowest, d * bits, bits, [&](auto digit) {
            if (countAndScatter(src, dst, n, buckets, digit)) std::swap(src, dst);
        });
    }
    return src;
}

// The digits as sortByDigits takes them: narrow for a small copy, wide for a larger one.
template <class T, class KeyOf, class K>
T* sortByDigitsFor(T* v, T* scratch, size_t n, KeyOf keyOf, K lowest, K range) {
    if (n < kWideDigitsFrom) return sortByDigits<kNarrowBits>(v, scratch, n, keyOf, lowest, range);
    return sortByDigits<kWideBits>(v, scratch, n, keyOf, lowest, range);
}

// Above this many bytes the LSD passes would each go through memory beyond the caches.
constexpr size_t kLeadingSplitFrom = size_t(1) << 20;
constexpr unsigned kLeadingBits = 9;

// For range wider than kLeadingBits: puts v in order of the leading kLeadingBits of
// key - lowest where it lies, by swaps into each bucket's next free place (no
// second copy of v, whose fresh pages would cost more than the moves), then sorts each
// bucket by the bits below them with a second buffer of the largest bucket's size, taken
// before anything moves. Returns v, or nullptr (nothing moved) when that buffer cannot be had.
template <class T, class KeyOf, class K>
T* sortByLeadingDigit(T* v, Scratch<T>& scratch, size_t n, KeyOf keyOf, K lowest, K range) {
    constexpr size_t kBuckets = size_t(1) << kLeadingBits;
    const unsigned shift = unsigned(std::bit_width(range)) - kLeadingBits;
    uint32_t start[kBuckets + 1] = {}, next[kBuckets];
    T* second = nullptr;
    withDigit<T>(keyOf, lowest, shift, kLeadingBits, [&](auto bucket) {
        for (size_t i = 0; i < n; ++i) ++start[bucket(v[i]) + 1];
        const uint32_t largest = *std::max_element(start + 1, start + kBuckets + 1);
        if (!(second = scratch.take(largest))) return;
        for (size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
        std::copy_n(start, kBuckets, next);
        // Rounds over the buckets not yet filled: each element in a bucket's unfilled places
        // is swapped into its own bucket's next free place, and what comes back waits for the
        // next round. The swaps of one round do not wait on one another, as a cycle's would.
        uint16_t unfilled[kBuckets];
        size_t left = 0;
        for (size_t b = 0; b < kBuckets; ++b)
            if (next[b] < start[b + 1]) unfilled[left++] = uint16_t(b);
        while (left) {
            for (size_t u = 0; u < left; ++u) {
                const size_t b = unfilled[u], end = start[b + 1];
                for (size_t i = next[b]; i < end; ++i) std::swap(v[i], v[next[bucket(v[i])]++]);
            }
            left = size_t(std::remove_if(unfilled, unfilled + left,
                                         [&](uint16_t b) { return next[b] == start[b + 1]; }) -
                          unfilled);
        }
    });
    if (!second) return nullptr;
    // Within a bucket the leading bits are the same, so a digit reaching into them moves
    // nothing.
    const K rest = K((K(1) << shift) - 1);
    for (size_t b = 0; b < kBuckets; ++b) {
        const size_t count = start[b + 1] - start[b];
        T* bucket = v + start[b];
        if (count < 2) continue;
        const T* sorted = sortByDigitsFor(bucket, second, count, keyOf, lowest, rest);
        if (sorted != bucket) std::copy_n(sorted, count, bucket);
    }
    return v;
}

}  // namespace radix

// Below this many elements the adaptive sort is faster than the radix passes.
template <class T>
constexpr size_t kRadixFrom = sizeof(T) == 8 ? 2048 : 64;

// Where a sort left the working copy: position p of the sorted array is first[p * step]
// (a step of -1 reads input that was in descending order backwards, with no pass to reverse).
template <class T>
struct SortedCopy {
    const T* first;
    ptrdiff_t step = 1;
    const T& operator[](size_t p) const { return first[ptrdiff_t(p) * step]; }
};

// Sorts v[0..n) by keyOf (an unsigned, order-preserving key whose values lie in lowest to
// highest) with a second buffer of at most n elements from scratch; returns whichever of
// the two holds the result, or nullptr (v untouched) when the buffer cannot be had.
template <class T, class KeyOf, class K>
T* radixSortInRange(T* v, Scratch<T>& scratch, size_t n, KeyOf keyOf, K lowest, K highest) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto range = K(highest - lowest);
    if (range == 0) return v;  // all keys equal
    if (n * sizeof(T) > radix::kLeadingSplitFrom && std::bit_width(range) > radix::kWideBits)
        return radix::sortByLeadingDigit(v, scratch, n, keyOf, lowest, range);
    T* second = scratch.take(n);
    return second ? radix::sortByDigitsFor(v, second, n, keyOf, lowest, range) : nullptr;
}

// As radixSortInRange; first is nullptr when the second buffer cannot be had.
template <class T, class KeyOf>
SortedCopy<T> radixSort(T* v, Scratch<T>& scratch, size_t n, KeyOf keyOf) {
    switch (presorted(v, n, [keyOf](const T& a, const T& b) { return keyOf(a) < keyOf(b); })) {
        case Presorted::kAscending:
            return {v};
        case Presorted::kDescending:
            return {v + n - 1, -1};
        case Presorted::kNo:
            break;
    }
    auto [lowest, highest] = radix::keyRange(v, n, keyOf);
    return {radixSortInRange(v, scratch, n, keyOf, lowest, highest)};
}

}  // namespace listlib
