// SORTSTRING against std::sort of std::string (bytes as unsigned values, then length), on
// shapes that reach every part of the 8-byte-at-a-time sort: shared prefixes ending around
// 8-byte boundaries, strings that end where others go on with zero bytes, duplicates, and
// sizes around the point where a group's keys go to the radix sort.
#include <algorithm>
#include <functional>
#include <random>

#include "listlib_fixture.h"

namespace listlib_test {
namespace {

using namespace std::string_literals;
using StringSortTest = ListlibTest;

// An alphabet of 256 keeps the low byte of each draw, so zero bytes and bytes above 7Fh occur; a
// smaller one counts letters up from 'a', 26 giving a to z.
std::string randomBytes(std::mt19937& rng, size_t length, unsigned alphabet) {
    std::string s(length, '\0');
    for (char& c : s) c = char(alphabet == 256 ? rng() : 'a' + rng() % alphabet);
    return s;
}

// Equal strings cannot be told apart in the result, so the unstable std::sort still gives a single
// right answer.
TEST_F(StringSortTest, SortsAsStdSortOnEveryShape) {
    using Make = std::function<std::string(size_t i, std::mt19937 & rng)>;
    const std::pair<const char*, Make> shapes[] = {
        {"random 8-16 letters",
         [](size_t, std::mt19937& r) { return randomBytes(r, 8 + r() % 9, 26); }},
        {"any bytes, 0-20 long",
         [](size_t, std::mt19937& r) { return randomBytes(r, r() % 21, 256); }},
        {"46-byte shared prefix",
         [](size_t, std::mt19937& r) {
             // 46 is five whole groups of 8 and 6 bytes more, so the sixth group is the first to
             // differ, in its last two bytes.
             return std::string(46, 'p') + randomBytes(r, r() % 17, 26);
         }},
        {"prefixes of one string",
         [](size_t, std::mt19937& r) {
             return std::string("abcdefghijklmnopqrstuvwx").substr(0, r() % 25);
         }},
        {"zero bytes after shared ones",
         [](size_t, std::mt19937& r) {
             // The last byte may itself be zero: 8 and 9 byte strings of the seven letters and
             // zeros differ only in length.
             return "abcdefg"s + std::string(r() % 12, '\0') + char(r() % 3);
         }},
        {"few distinct, long",
         [](size_t, std::mt19937& r) { return std::string(30 + r() % 3, char('x' + r() % 2)); }},
        {"sorted", [](size_t i, std::mt19937&) { return std::to_string(1000000 + i); }},
        {"reversed", [](size_t i, std::mt19937&) { return std::to_string(9000000 - i); }},
        {"reversed in runs of equal strings",
         [](size_t i, std::mt19937&) { return std::to_string(9000000 - (i + 2) / 3); }},
        {"reversed, each a prefix of the one before",
         [](size_t i, std::mt19937&) {
             // Lengths go 400, then 375 eight times, then 374, down to 1 at i = 2999; a size above
             // 3000 would wrap the subtraction.
             return std::string(i == 0 ? 400 : 1 + (3000 - i) / 8, 'z');
         }},
        {"all equal", [](size_t, std::mt19937&) { return "same string, 24 bytes.."s; }},
        {"a split per 8 bytes",
         [](size_t i, std::mt19937&) {
             // The closing letter, a to g, is below 'q', so strings with fewer groups sort first
             // and some leave at each group.
             return std::string(8 * (i % 40), 'q') + char('a' + i % 7);
         }},
    };
    // One fixed-seed generator serves all shapes in turn, so failures repeat, but a new or moved
    // shape changes the random inputs after it.
    std::mt19937 rng(31337);
    for (const auto& [name, make] : shapes) {
        for (size_t n : {size_t(1), size_t(2), size_t(23), size_t(255), size_t(256), size_t(257),
                         size_t(3000)}) {
            std::vector<std::string> in;
            for (size_t i = 0; i < n; ++i) in.push_back(make(i, rng));
            std::vector<std::string> expected = in;
            std::sort(expected.begin(), expected.end());
            VbArrayRef a = makeStrings(Strings(in.begin(), in.end()), -3);
            SORTSTRING(a);
            EXPECT_EQ(strings(a), Strings(expected.begin(), expected.end())) << name << " n=" << n;
        }
    }
}

}  // namespace
}  // namespace listlib_test
