// The ordering rule of each numeric element type, as the one question the Shell and adaptive
// sorts ask (is a, at the lower position, greater than b?), and as keys for the radix sort.
// STRING order is in string_sort.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace listlib {

// INTEGER, LONG and CURRENCY: signed numeric order of the stored values. For CURRENCY this
// is the high 32 bits compared signed, then the low 32 bits unsigned.
struct NumericGreater {
    template <class T>
    bool operator()(T a, T b) const {
        return a > b;
    }
};

// SINGLE, on the 32-bit patterns: a NaN never swaps; zeros and subnormals are all equal;
// otherwise unsigned order of the patterns, reversed when either sign bit is set.
struct SingleGreater {
    static constexpr uint32_t kSign = 0x80000000, kExponent = 0x7F800000, kFraction = 0x007FFFFF;
    static bool isNaN(uint32_t x) { return (x & kExponent) == kExponent && (x & kFraction) != 0; }
    static bool isZeroOrSubnormal(uint32_t x) { return (x & kExponent) == 0; }

    bool operator()(uint32_t a, uint32_t b) const {
        if (isNaN(a) || isNaN(b)) return false;
        if (isZeroOrSubnormal(a) && isZeroOrSubnormal(b)) return false;
        if (a == b) return false;
        bool greater = a > b;
        return (a | b) & kSign ? !greater : greater;
    }
};

// Order-preserving unsigned keys for the radix sort: signed integers with the sign bit
// flipped (INTEGER widened to 32 bits); SINGLE patterns with every bit flipped when
// negative, else the sign bit. That is numeric order, the SINGLE rule wherever there is no
// NaN and no two zero or subnormal patterns differ (the rule has them all equal).
struct SignedKey {
    template <class T>
    auto operator()(T x) const {
        using U = std::make_unsigned_t<T>;
        using K = std::conditional_t<(sizeof(T) < 4), uint32_t, U>;
        return K(U(x) ^ (U(1) << (sizeof(T) * 8 - 1)));
    }
};
struct SingleOrderKey {
    uint32_t operator()(uint32_t x) const { return x ^ (uint32_t(int32_t(x) >> 31) | 0x80000000u); }
};

// Of SINGLE patterns in one pass: whether every correct sort of them gives one arrangement
// (no NaN, and at most one distinct pattern among zeros and subnormals: all else that
// compares equal is identical), and the range of their order-preserving keys.
struct SingleSurvey {
    bool oneArrangement;
    uint32_t lowestKey, highestKey;
};

// For n >= 1.
inline SingleSurvey surveySingles(const uint32_t* v, size_t n) {
    // Four lanes at a time in vector registers (the compiler's generic vectors; a comparison
    // gives all ones or zero per lane). The zeros and subnormals are one pattern exactly
    // when OR and AND over them agree (AND stays all ones when there are none, which no
    // pattern with a zero exponent field can be).
    typedef uint32_t Lanes __attribute__((vector_size(16)));
    typedef int32_t SignedLanes __attribute__((vector_size(16)));
    constexpr size_t kLanes = sizeof(Lanes) / sizeof(uint32_t);
    const Lanes exponent = Lanes{} + SingleGreater::kExponent;
    const Lanes fraction = Lanes{} + SingleGreater::kFraction;
    Lanes nan{}, anyBits{}, allBits = ~Lanes{}, lowest = ~Lanes{}, highest{};
    auto add = [&](Lanes x) {
        Lanes key = x ^ (Lanes(SignedLanes(x) >> 31) | 0x80000000u);
        Lanes zero = Lanes((x & exponent) == 0);
        nan |= Lanes((x & exponent) == exponent) & Lanes((x & fraction) != 0);
        anyBits |= zero & x;
        allBits &= ~zero | x;
        Lanes below = Lanes(key < lowest), above = Lanes(key > highest);
        lowest = (key & below) | (lowest & ~below);
        highest = (key & above) | (highest & ~above);
    };
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Lanes x;
        std::memcpy(&x, v + i, sizeof x);
        add(x);
    }
    // The rest, with lanes past the end repeating the last element.
    if (i < n) {
        Lanes x = Lanes{} + v[n - 1];
        for (size_t l = 0; i + l < n; ++l) x[l] = v[i + l];
        add(x);
    }
    SingleSurvey s{true, ~0u, 0};
    uint32_t any = 0, all = ~0u;
    for (size_t l = 0; l < kLanes; ++l) {
        s.oneArrangement &= nan[l] == 0;
        any |= anyBits[l];
        all &= allBits[l];
        s.lowestKey = std::min(s.lowestKey, lowest[l]);
        s.highestKey = std::max(s.highestKey, highest[l]);
    }
    s.oneArrangement &= any == all || all == ~0u;
    return s;
}

}  // namespace listlib
