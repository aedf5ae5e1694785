#include "quarter_turns.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calclib {
namespace {

// The 128-bit product of two 64-bit numbers, from their 32-bit halves: not every target
// has a 128-bit integer type.
struct Product {
    uint64_t high, low;
};
Product multiply(uint64_t a, uint64_t b) {
    const uint64_t aLow = uint32_t(a), aHigh = a >> 32, bLow = uint32_t(b), bHigh = b >> 32;
    const uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    const uint64_t cross = (ll >> 32) + uint32_t(lh) + uint32_t(hl);  // below 3 * 2^32
    return {hh + (lh >> 32) + (hl >> 32) + (cross >> 32), cross << 32 | uint32_t(ll)};
}

// The first 320 bits of 2/pi after the binary point.
constexpr uint64_t kTwoOverPi[] = {0xA2F9836E4E441529u, 0xFC2757D1F534DDC0u, 0xDB6295993C439041u,
                                   0xFE5163ABDEBBC561u, 0xB7246E3A424DD2E0u};

// 128 bits of 2/pi from bit `first` (1 is the first after the point).
void window(unsigned first, uint64_t& high, uint64_t& low) {
    const unsigned word = (first - 1) / 64, shift = (first - 1) % 64;
    auto at = [&](unsigned i) {
        return shift == 0 ? kTwoOverPi[i]
                          : kTwoOverPi[i] << shift | kTwoOverPi[i + 1] >> (64 - shift);
    };
    high = at(word);
    low = at(word + 1);
}

// A 192-bit unsigned number, least significant word first.
struct Wide {
    uint64_t w[3];

    bool bit(unsigned n) const { return n < 192 && (w[n / 64] >> (n % 64) & 1); }
    // Bits n and n + 1.
    unsigned twoBitsAt(unsigned n) const { return bit(n) | bit(n + 1) << 1; }
    // Keeps the bits below n.
    void keepBelow(unsigned n) {
        for (unsigned i = 0; i < 3; ++i) {
            const unsigned from = i * 64;
            if (n <= from)
                w[i] = 0;
            else if (n < from + 64)
                w[i] &= (uint64_t{1} << (n - from)) - 1;
        }
    }
    // 2^n minus the number, for a number below 2^n.
    void complementBelow(unsigned n) {
        uint64_t carry = 1;
        for (uint64_t& word : w) {
            word = ~word + carry;
            carry = carry && word == 0;
        }
        keepBelow(n);
    }
    // The number times 2^-n; each word converts exactly, the sum rounds twice.
    Extended scaled(int n) const {
        return std::ldexp(static_cast<Extended>(w[2]), 128 - n) +
               std::ldexp(static_cast<Extended>(w[1]), 64 - n) +
               std::ldexp(static_cast<Extended>(w[0]), -n);
    }
};

}  // namespace

QuarterTurns quarterTurns(Extended v) {
    const bool negative = std::signbit(v);
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(v), &exponent);
    // |v| = m * 2^e with m odd (or 0), at most 64 bits.
    uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 64));
    int e = exponent - 64;
    if (m == 0) return {0, v};
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    // v * 2/pi = m * 2^e * 0.b1 b2 b3 ...: bits b_i with i <= e - 2 only add multiples of 4
    // to the product, so the 128 bits from b_(e-1) on give the quadrant and the fraction,
    // which has f = first + 127 - e bits.
    const unsigned first = e >= 2 ? static_cast<unsigned>(e - 1) : 1;
    const unsigned f = first + 127 - static_cast<unsigned>(e);
    uint64_t high, low;
    window(first, high, low);
    const Product lowProduct = multiply(m, low), highProduct = multiply(m, high);
    const uint64_t middle = lowProduct.high + highProduct.low;
    const uint64_t carry = middle < lowProduct.high;
    Wide p{{lowProduct.low, middle, highProduct.high + carry}};

    unsigned quadrant = p.twoBitsAt(f);
    const bool upperHalf = p.bit(f - 1);
    p.keepBelow(f);
    if (upperHalf) {  // the nearer multiple is the next one: the rest is negative
        p.complementBelow(f);
        quadrant = (quadrant + 1) & 3;
    }
    Extended rest = p.scaled(static_cast<int>(f)) * kHalfPi;
    if (upperHalf) rest = -rest;
    if (negative) {
        quadrant = (4 - quadrant) & 3;
        rest = -rest;
    }
    return {quadrant, rest};
}

}  // namespace calclib
