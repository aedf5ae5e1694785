// The ordering rule of each element type, as the one question the sorts ask: is a (at the
// lower position) greater than b?
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "library_string.h"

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

// SINGLE patterns that hold no NaN as integers whose signed order is exactly the SINGLE
// rule: zeros and subnormals all map to 0, others to their magnitude with the sign applied
// (unsigned order reversed when a sign is set is signed order of these keys). Given the one
// pattern the zeros and subnormals have, the mapping can be undone.
struct SingleKey {
    static int32_t of(uint32_t x) {
        int32_t magnitude =
            SingleGreater::isZeroOrSubnormal(x) ? 0 : int32_t(x & ~SingleGreater::kSign);
        return x & SingleGreater::kSign ? -magnitude : magnitude;
    }
    static uint32_t pattern(int32_t key, uint32_t zero_class) {
        if (key == 0) return zero_class;
        return key > 0 ? uint32_t(key) : uint32_t(-key) | SingleGreater::kSign;
    }
};

// STRING: bytes as unsigned values over the shorter length, then the shorter is smaller.
struct StringGreater {
    bool operator()(const LibraryString& a, const LibraryString& b) const {
        size_t common = std::min(a.length, b.length);
        int order = common == 0 ? 0 : std::memcmp(a.text, b.text, common);
        return order != 0 ? order > 0 : a.length > b.length;
    }
};

// True when every correct sort of these SINGLE patterns gives one arrangement: no NaN, and
// at most one distinct pattern among zeros and subnormals (all else that compares equal is
// identical). That pattern, if any, is left in zero_class.
inline bool singlesHaveOneArrangement(const uint32_t* v, size_t n, uint32_t& zero_class) {
    // Written without branches so that it vectorizes: the zeros and subnormals are one
    // pattern exactly when OR and AND over them agree (AND stays all ones when there are
    // none, which no pattern with a zero exponent field can be).
    bool nan = false;
    uint32_t any_bits = 0, all_bits = ~0u;
    for (size_t i = 0; i < n; ++i) {
        uint32_t x = v[i];
        bool zero = SingleGreater::isZeroOrSubnormal(x);
        nan |= SingleGreater::isNaN(x);
        any_bits |= zero ? x : 0;
        all_bits &= zero ? x : ~0u;
    }
    zero_class = any_bits;
    return !nan && (any_bits == all_bits || all_bits == ~0u);
}

}  // namespace listlib
