// Long names crafted against a hash table indexed by the low bits of unseeded 64-bit FNV-1a
// over the names' upper-case form: every name's hash ends in `bits` zero bits, so that in any
// such table of up to 2^bits slots all of them want the same slot. Made by meeting in the
// middle: CRAFTED NAME <n> ABCD.TXT, the last two of ABCD from a table of those that lead to
// the hash wanted, the first two tried until one leads into that table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crafted {

inline constexpr uint64_t kPrime = 0x100000001B3u;
inline constexpr uint64_t kBasis = 0xCBF29CE484222325u;
inline constexpr std::string_view kLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&'()-@^_`{}~";

inline uint64_t step(uint64_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * kPrime;
}

inline uint64_t fnv1a(std::string_view text, uint64_t hash = kBasis) {
    for (const char c : text) hash = step(hash, c);
    return hash;
}

inline std::vector<std::string> names(size_t count, unsigned bits) {
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    uint64_t inverse = kPrime;  // of the prime modulo 2^64, by Newton's steps
    for (int i = 0; i < 6; ++i) inverse *= 2 - kPrime * inverse;
    const auto back = [&](uint64_t hash, char c) {
        return (hash * inverse) ^ static_cast<unsigned char>(c);
    };
    constexpr std::string_view kTail = ".TXT";
    uint64_t wanted = 0;  // the hash before the tail
    for (auto c = kTail.rbegin(); c != kTail.rend(); ++c) wanted = back(wanted, *c);
    // By the hash before the last two letters: those two, as an index + 1.
    std::vector<uint32_t> lastTwo(size_t{1} << bits, 0);
    const auto letters = static_cast<uint32_t>(kLetters.size());
    for (uint32_t i = 0; i < letters * letters; ++i)
        lastTwo[back(back(wanted, kLetters[i % letters]), kLetters[i / letters]) & mask] = i + 1;
    std::vector<std::string> made;
    for (unsigned n = 0; made.size() < count; ++n) {
        const std::string prefix = "CRAFTED NAME " + std::to_string(n) + " ";
        const uint64_t start = fnv1a(prefix);
        for (uint32_t i = 0; i < letters * letters; ++i) {
            const char first = kLetters[i / letters], second = kLetters[i % letters];
            if (const uint32_t last = lastTwo[step(step(start, first), second) & mask]) {
                made.push_back(prefix + first + second + kLetters[(last - 1) / letters] +
                               kLetters[(last - 1) % letters] + std::string(kTail));
                break;
            }
        }
    }
    return made;
}

}  // namespace crafted
