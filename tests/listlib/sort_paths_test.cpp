// The adaptive sort, used where every correct sort gives one arrangement, against a direct
// Shell sort of the same input: random and adversarial shapes, every numeric type, through
// the exports and on the working copy itself.
#include <algorithm>
#include <functional>
#include <random>

#include "adaptive_sort.h"
#include "listlib_fixture.h"
#include "ordering.h"
#include "shell_sort.h"
#include "single_sort.h"

namespace listlib_test {
namespace {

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

template <class T, class Greater>
void expectBothPathsAgree(const std::vector<T>& in, Greater greater, const std::string& what) {
    std::vector<T> shell = in, adaptive = in, heap = in;
    listlib::shellSort(shell.data(), shell.size(), greater);
    listlib::adaptiveSort(adaptive.data(), adaptive.size(), greater);
    listlib::adaptive::heapSort(heap.data(), heap.size(),
                                [&](const T& a, const T& b) { return greater(b, a); });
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

TEST(SortPaths, AdaptiveSortAgreesWithShellSortOnTheWorkingCopy) {
    forEveryShape<int16_t>([](uint32_t k) { return int16_t(k); },
                           [](const auto& in, const std::string& what) {
                               expectBothPathsAgree(in, listlib::NumericGreater{}, what);
                           });
    forEveryShape<int64_t>([](uint32_t k) { return int64_t(k) * 0x12345677 - (1LL << 62); },
                           [](const auto& in, const std::string& what) {
                               expectBothPathsAgree(in, listlib::NumericGreater{}, what);
                           });
    // SINGLE patterns with no NaN and one zero: the adaptive path's domain.
    forEveryShape<uint32_t>(
        [](uint32_t k) { return std::bit_cast<uint32_t>(float(int32_t(k % 2001) - 1000) / 8); },
        [](const auto& in, const std::string& what) {
            std::vector<uint32_t> shell = in, copy = in, scratch(in.size());
            listlib::shellSort(shell.data(), shell.size(), listlib::SingleGreater{});
            auto sorted = listlib::sortSingles(copy.data(), scratch.data(), in.size());
            for (size_t p = 0; p < in.size(); ++p) EXPECT_EQ(sorted[p], shell[p]) << what;
        });
}

TEST(SortPaths, SingleKeysOrderAsTheSingleRuleWhereThereIsNoNaN) {
    std::vector<uint32_t> patterns = {0,          0x80000000, 1,          0x80000001, 0x007FFFFF,
                                      0x807FFFFF, 0x00800000, 0x80800000, 0x3F800000, 0xBF800000,
                                      0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000};
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        uint32_t x = rng();
        if (!listlib::SingleGreater::isNaN(x)) patterns.push_back(x);
    }
    // Two zeros or subnormals are equal by the rule, while their keys differ: the radix path
    // sees at most one such pattern.
    using listlib::SingleGreater;
    listlib::SingleOrderKey key;
    for (uint32_t a : patterns) {
        for (uint32_t b : patterns) {
            if (SingleGreater::isZeroOrSubnormal(a) && SingleGreater::isZeroOrSubnormal(b))
                continue;
            ASSERT_EQ(key(a) > key(b), SingleGreater{}(a, b)) << std::hex << a << " " << b;
        }
    }
}

using SortPathsTest = ListlibTest;

TEST_F(SortPathsTest, EveryExportArrangesAsTheShellSortDoes) {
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
            listlib::shellSort(expected.data(), n, listlib::SingleGreater{});
            VbArrayRef a = makeSingles(bits, -1000);
            SORTSINGLE(a);
            EXPECT_EQ(singleBits(a), expected) << n << " " << ::testing::PrintToString(special);
        }
    }
    forEveryShape<int32_t>([](uint32_t k) { return int32_t(k * 2654435761u); },
                           [&](const std::vector<int32_t>& in, const std::string& what) {
                               std::vector<int32_t> expected = in;
                               listlib::shellSort(expected.data(), expected.size(),
                                                  listlib::NumericGreater{});
                               VbArrayRef a = makeArray(in, -32768);
                               SORTLONG(a);
                               EXPECT_EQ(values<int32_t>(a), expected) << what;
                           });
}

}  // namespace
}  // namespace listlib_test
