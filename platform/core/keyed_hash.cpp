/*
 * Folds the input, eight bytes at a time, into four words of state seeded from the key, then stirs
 * them and XORs them into one result. The key is drawn once and lasts as long as the process.
 * Equal bytes therefore hash alike within one run but not across runs, so a hash must not be
 * stored or compared between processes.
 */
#include "core/keyed_hash.h"

#include <bit>
#include <chrono>
#include <random>

namespace vdm {
namespace {

struct Key {
    uint64_t k0, k1;
};

// The system's randomness, mixed with an address and the clock where it cannot be had.
Key drawKey() {
    uint64_t k0 =
        reinterpret_cast<uintptr_t>(&drawKey) ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t k1 = std::rotl(k0, 29) * 0x9E3779B97F4A7C15u;
    try {
        std::random_device random;
        k0 ^= uint64_t{random()} << 32 | random();
        k1 ^= uint64_t{random()} << 32 | random();
    } catch (...) {
    }
    return {k0, k1};
}

struct State {
    uint64_t v0, v1, v2, v3;
    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }
    void absorb(uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

// Bytes read as a little-endian word, alike on every host.
uint64_t word(const char* bytes, size_t count) {
    uint64_t m = 0;
    for (size_t i = 0; i < count; ++i) m |= uint64_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
    return m;
}

}  // namespace

uint64_t keyedHash(std::string_view bytes) {
    // Threads that make their first calls together still get one key.
    static const Key key = drawKey();
    State s{key.k0 ^ 0x736F6D6570736575u, key.k1 ^ 0x646F72616E646F6Du,
            key.k0 ^ 0x6C7967656E657261u, key.k1 ^ 0x7465646279746573u};
    const size_t whole = bytes.size() & ~size_t{7};
    for (size_t at = 0; at < whole; at += 8) {
        s.absorb(word(bytes.data() + at, 8));
    }
    // The tail is at most 7 bytes, leaving the top byte for the length modulo 256: 13 bytes give
    // one full word, then 5 bytes under a 13.
    s.absorb(uint64_t{bytes.size()} << 56 | word(bytes.data() + whole, bytes.size() - whole));
    s.v2 ^= 0xFF;
    for (int i = 0; i < 3; ++i) s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace vdm
