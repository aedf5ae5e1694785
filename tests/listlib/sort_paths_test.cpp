// Every sort path against a Shell sort and a SINGLE comparison written here from their
// steps, sharing no code with the library: random and adversarial shapes, every numeric
// type, through the exports and on the working copy itself.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "adaptive_sort.h"
#include "listlib_fixture.h"
#include "ordering.h"
#include "presorted.h"
#include "single_sort.h"

namespace listlib_test {
namespace {

// Gaps from n/2, halved down to 1; for each i from 0 to n - gap - 1 in turn, the element at
// j = i swaps with the one at j + gap while it is the greater, stepping j down by gap.
template <class T, class Greater>
void shellSortAsWritten(std::vector<T>& v, Greater greater) {
    const auto n = ptrdiff_t(v.size());
    for (ptrdiff_t gap = n / 2; gap > 0; gap /= 2)
        for (ptrdiff_t i = 0; i <= n - gap - 1; ++i)
            for (ptrdiff_t j = i; j >= 0 && greater(v[size_t(j)], v[size_t(j + gap)]); j -= gap)
                std::swap(v[size_t(j)], v[size_t(j + gap)]);
}

bool isNaN(uint32_t pattern) {
    return std::isnan(std::bit_cast<float>(pattern));
}
bool isZeroOrSubnormal(uint32_t pattern) {
    const int kind = std::fpclassify(std::bit_cast<float>(pattern));
    return kind == FP_ZERO || kind == FP_SUBNORMAL;
}

// The SINGLE rule on the values the patterns hold: a NaN is never greater nor smaller, zeros
// and subnormals are all equal, everything else is in numeric order.
bool singleGreater(uint32_t a, uint32_t b) {
    if (isNaN(a) || isNaN(b)) return false;
    if (isZeroOrSubnormal(a) && isZeroOrSubnormal(b)) return false;
    return std::bit_cast<float>(a) > std::bit_cast<float>(b);
}

template <class T>
bool numericGreater(T a, T b) {
    return a > b;
}

// Input shapes as keys 0..n-1 (or fewer distinct ones), mapped to values per type.
using Shape = std::function<std::vector<uint32_t>(size_t n, std::mt19937& rng)>;

const std::vector<std::pair<const char*, Shape>>& shapes() {
    static const std::vector<std::pair<const char*, Shape>> all = {
        {"random",
         [](size_t n, std::mt19937& rng) {
             std::vector<uint32_t> v(n);
             for (auto& x : v) x = rng();
             return v;
         }},
        {"sorted",
         [](size_t n, std::mt19937&) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(i);
             return v;
         }},
        {"reversed",
         [](size_t n, std::mt19937&) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(n - i);
             return v;
         }},
        {"few distinct",
         [](size_t n, std::mt19937& rng) {
             std::vector<uint32_t> v(n);
             for (auto& x : v) x = rng() % 4;
             return v;
         }},
        {"all equal", [](size_t n, std::mt19937&) { return std::vector<uint32_t>(n, 7); }},
        {"halves interleaved",
         [](size_t n, std::mt19937&) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(i % 2 ? n / 2 + i / 2 : i / 2);
             return v;
         }},
        {"organ pipe",
         [](size_t n, std::mt19937&) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(std::min(i, n - i));
             return v;
         }},
        {"sorted with noise",
         [](size_t n, std::mt19937& rng) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(i);
             for (size_t k = 0; k < n / 50 + 1 && n > 1; ++k) std::swap(v[rng() % n], v[rng() % n]);
             return v;
         }},
        {"sawtooth",
         [](size_t n, std::mt19937&) {
             std::vector<uint32_t> v(n);
             for (size_t i = 0; i < n; ++i) v[i] = uint32_t(i % 37);
             return v;
         }},
    };
    return all;
}

constexpr size_t kSizes[] = {0, 1, 2, 3, 23, 24, 25, 129, 1000, 4099};

template <class T>
void expectBothPathsAgree(const std::vector<T>& in, const std::string& what) {
    std::vector<T> shell = in, adaptive = in, heap = in;
    shellSortAsWritten(shell, numericGreater<T>);
    listlib::adaptiveSort(adaptive.data(), adaptive.size(), listlib::NumericGreater{});
    listlib::adaptive::heapSort(heap.data(), heap.size(), std::less<T>{});
    EXPECT_TRUE(adaptive == shell) << what;
    EXPECT_TRUE(heap == shell) << what;
}

template <class T, class Value>
void forEveryShape(Value value,
                   std::function<void(const std::vector<T>&, const std::string&)> check) {
    std::mt19937 rng(12345);
    for (const auto& [name, shape] : shapes()) {
        for (size_t n : kSizes) {
            std::vector<T> in;
            for (uint32_t key : shape(n, rng)) in.push_back(value(key));
            check(in, std::string(name) + " n=" + std::to_string(n));
        }
    }
}

// What the first check of every sort says of v, from its steps: ascending when no step
// falls; descending when some step falls and none rises; otherwise neither.
listlib::Presorted orderOf(const std::vector<int>& v) {
    bool rises = false, falls = false;
    for (size_t i = 1; i < v.size(); ++i) {
        rises |= v[i - 1] < v[i];
        falls |= v[i - 1] > v[i];
    }
    if (!falls) return listlib::Presorted::kAscending;
    return rises ? listlib::Presorted::kNo : listlib::Presorted::kDescending;
}

// At every length up to past three of the check's blocks, and with the order broken at every
// place: ascending and descending runs with equal neighbours (descending ones beginning with a
// fall and with a pair of equals), and each with one step turned.
TEST(SortPaths, PresortedTellsAscendingDescendingAndNeither) {
    for (size_t n = 0; n <= 52; ++n) {
        std::vector<std::vector<int>> inputs;
        std::vector<int> up(n), down(n), levelThenDown(n);
        for (size_t i = 0; i < n; ++i) {
            up[i] = int(i / 2);
            down[i] = int(n - (i + 1) / 2);
            levelThenDown[i] = int(n - i / 2);
        }
        inputs.push_back(up);
        inputs.push_back(down);
        inputs.push_back(levelThenDown);
        for (size_t p = 1; p < n; ++p) {
            std::vector<int> fall = up, rise = down, levelRise = levelThenDown;
            fall[p] = fall[p - 1] - 1;
            rise[p] = rise[p - 1] + 1;
            levelRise[p] = levelRise[p - 1] + 1;
            inputs.push_back(fall);
            inputs.push_back(rise);
            inputs.push_back(levelRise);
        }
        for (size_t k = 0; k < inputs.size(); ++k) {
            const std::vector<int>& v = inputs[k];
            EXPECT_EQ(listlib::presorted(v.data(), v.size(), std::less<int>{}), orderOf(v))
                << "n=" << n << " input " << k;
        }
    }
}

TEST(SortPaths, AdaptiveSortAgreesWithShellSortOnTheWorkingCopy) {
    forEveryShape<int16_t>(
        [](uint32_t k) { return int16_t(k); },
        [](const auto& in, const std::string& what) { expectBothPathsAgree(in, what); });
    forEveryShape<int64_t>(
        [](uint32_t k) { return int64_t(k) * 0x12345677 - (1LL << 62); },
        [](const auto& in, const std::string& what) { expectBothPathsAgree(in, what); });
    // SINGLE patterns with no NaN and one zero: the adaptive path's domain.
    forEveryShape<uint32_t>(
        [](uint32_t k) { return std::bit_cast<uint32_t>(float(int32_t(k % 2001) - 1000) / 8); },
        [](const auto& in, const std::string& what) {
            std::vector<uint32_t> shell = in, copy = in;
            shellSortAsWritten(shell, singleGreater);
            listlib::Scratch<uint32_t> scratch;
            auto sorted = listlib::sortSingles(copy.data(), scratch, in.size());
            for (size_t p = 0; p < in.size(); ++p) EXPECT_EQ(sorted[p], shell[p]) << what;
        });
}

// The library's SINGLE comparison on every pair, NaNs included, and its order-preserving keys
// where there is no NaN, against the rule written above.
TEST(SortPaths, SingleComparisonAndKeysOrderAsTheSingleRule) {
    std::vector<uint32_t> patterns = {0,          0x80000000, 1,          0x80000001, 0x007FFFFF,
                                      0x807FFFFF, 0x00800000, 0x80800000, 0x3F800000, 0xBF800000,
                                      0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000,
                                      0xFFC00000, 0x7F800001, 0xFFFFFFFF};
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) patterns.push_back(rng());
    const listlib::SingleGreater greater;
    const listlib::SingleOrderKey key;
    for (uint32_t a : patterns) {
        for (uint32_t b : patterns) {
            ASSERT_EQ(greater(a, b), singleGreater(a, b)) << std::hex << a << " " << b;
            // Two zeros or subnormals are equal by the rule, while their keys differ: the
            // radix path sees at most one such pattern, and no NaN.
            if (isNaN(a) || isNaN(b) || (isZeroOrSubnormal(a) && isZeroOrSubnormal(b))) continue;
            ASSERT_EQ(key(a) > key(b), singleGreater(a, b)) << std::hex << a << " " << b;
        }
    }
}

// The Shell sort's arrangement on the working copy, where it decides it (NaNs, zeros and
// subnormals of several patterns), on shapes that make the exchange walks long: one NaN in
// the halves interleaved, NaNs in every chain, reversed runs between them.
TEST(SortPaths, ShellArrangementOfLargeSingleArraysIsTheWalks) {
    std::mt19937 rng(31337);
    const uint32_t nan = 0x7FC00000, zeros[] = {0, 0x80000000, 1, 0x80000003};
    auto number = [](int32_t k) { return std::bit_cast<uint32_t>(float(k) / 4); };
    struct Case {
        const char* shape;
        size_t n;
        std::function<uint32_t(size_t i, size_t n)> value;
    } cases[] = {
        {"halves interleaved, one NaN", 12000,
         [&](size_t i, size_t n) {
             return i == 7 ? nan : number(int32_t(i % 2 ? n / 2 + i / 2 : i / 2));
         }},
        {"random with NaNs and zeros", 30001,
         [&](size_t, size_t) {
             const uint32_t r = rng();
             return r % 97 == 0   ? nan
                    : r % 13 == 0 ? zeros[r / 13 % 4]
                                  : number(int32_t(r % 4000) - 2000);
         }},
        {"reversed with a NaN every 1000", 20000,
         [&](size_t i, size_t n) { return i % 1000 == 999 ? nan : number(int32_t(n - i)); }},
        {"zeros of four patterns, no NaN", 25000,
         [&](size_t, size_t) {
             const uint32_t r = rng();
             return r % 3 == 0 ? zeros[r / 3 % 4] : number(int32_t(r % 100) - 50);
         }},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> in(c.n);
        for (size_t i = 0; i < c.n; ++i) in[i] = c.value(i, c.n);
        std::vector<uint32_t> expected = in, copy = in;
        shellSortAsWritten(expected, singleGreater);
        listlib::Scratch<uint32_t> scratch;
        auto sorted = listlib::sortSingles(copy.data(), scratch, c.n);
        size_t wrong = 0;
        for (size_t p = 0; p < c.n; ++p) wrong += sorted[p] != expected[p];
        EXPECT_EQ(wrong, 0u) << c.shape;
    }
}

using SortPathsTest = ListlibTest;

TEST_F(SortPathsTest, EveryExportArrangesAsTheShellSortWrittenHereDoes) {
    std::mt19937 rng(777);
    // Small values with, in turn: one zero pattern (the adaptive path), zeros and subnormals
    // of both signs, and NaNs as well (the Shell sort).
    const std::vector<uint32_t> specials[] = {
        {0x80000000}, {0, 0x80000000, 1, 0x80000002}, {0, 1, 0x7FC00000, 0xFF800001}};
    for (size_t n : {size_t(2), size_t(3), size_t(57), size_t(2000)}) {
        for (const auto& special : specials) {
            std::vector<uint32_t> bits(n);
            for (auto& x : bits) {
                uint32_t r = rng();
                x = r % 5 == 0 ? special[r / 5 % special.size()]
                               : std::bit_cast<uint32_t>(float(int32_t(r % 64) - 32));
            }
            std::vector<uint32_t> expected = bits;
            shellSortAsWritten(expected, singleGreater);
            VbArrayRef a = makeSingles(bits, -1000);
            SORTSINGLE(a);
            EXPECT_EQ(singleBits(a), expected) << n << " " << ::testing::PrintToString(special);
        }
    }
    forEveryShape<int32_t>([](uint32_t k) { return int32_t(k * 2654435761u); },
                           [&](const std::vector<int32_t>& in, const std::string& what) {
                               std::vector<int32_t> expected = in;
                               shellSortAsWritten(expected, numericGreater<int32_t>);
                               VbArrayRef a = makeArray(in, -32768);
                               SORTLONG(a);
                               EXPECT_EQ(values<int32_t>(a), expected) << what;
                           });
}

}  // namespace
}  // namespace listlib_test
