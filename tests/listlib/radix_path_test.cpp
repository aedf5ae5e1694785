// The numeric sorts through their exports against a merge sort written here, on random and
// adversarial shapes and on sizes around the points where the sort changes its method (the
// adaptive sort below 64 or 2048 elements, 8-bit digits below 4096, wider ones from there, a
// split by the leading bits first for a working copy beyond 1 MiB).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "allocation_hook.h"
#include "listlib_fixture.h"
#include "radix_sort.h"
#include "sort_working_copy.h"

namespace listlib_test {
namespace {

// A stable top-down merge sort by operator<, sharing nothing with the library.
template <class T, class Less>
void mergeSort(std::vector<T>& v, Less less) {
    if (v.size() < 2) return;
    std::vector<T> left(v.begin(), v.begin() + ptrdiff_t(v.size() / 2));
    std::vector<T> right(v.begin() + ptrdiff_t(v.size() / 2), v.end());
    mergeSort(left, less);
    mergeSort(right, less);
    size_t a = 0, b = 0, out = 0;
    while (a < left.size() && b < right.size())
        v[out++] = less(right[b], left[a]) ? right[b++] : left[a++];
    while (a < left.size()) v[out++] = left[a++];
    while (b < right.size()) v[out++] = right[b++];
}

// Shapes as 64-bit draws that each type narrows to its own width.
using Shape = std::function<uint64_t(size_t i, size_t n, std::mt19937_64& rng)>;

const std::vector<std::pair<const char*, Shape>>& shapes() {
    static const std::vector<std::pair<const char*, Shape>> all = {
        {"random", [](size_t, size_t, std::mt19937_64& rng) { return rng(); }},
        {"random in a narrow range across zero",
         [](size_t, size_t, std::mt19937_64& rng) {
             return uint64_t(int64_t(rng() % 2001) - 1000);
         }},
        {"sorted", [](size_t i, size_t, std::mt19937_64&) { return uint64_t(i) * 977; }},
        {"reversed", [](size_t i, size_t n, std::mt19937_64&) { return uint64_t(n - i) * 977; }},
        {"sixteen distinct", [](size_t, size_t, std::mt19937_64& rng) { return rng() % 16 << 40; }},
        {"all equal", [](size_t, size_t, std::mt19937_64&) { return uint64_t(12345); }},
        {"interleaved halves",
         [](size_t i, size_t n, std::mt19937_64&) {
             return uint64_t(i % 2 ? n / 2 + i / 2 : i / 2);
         }},
        {"organ pipe",
         [](size_t i, size_t n, std::mt19937_64&) { return uint64_t(std::min(i, n - i)); }},
        // Only the highest bits differ: every lower digit is the same for all elements.
        {"top bits only", [](size_t, size_t, std::mt19937_64& rng) { return rng() << 59; }},
        // The extremes of every width, and their neighbours.
        {"extremes",
         [](size_t, size_t, std::mt19937_64& rng) {
             static const uint64_t ends[] = {
                 0,      1,          ~0ull,      ~0ull - 1,          0x7FFF,
                 0x8000, 0x7FFFFFFF, 0x80000000, 0x7FFFFFFFFFFFFFFF, 0x8000000000000000};
             return ends[rng() % std::size(ends)];
         }},
        {"sorted with one out of place",
         [](size_t i, size_t n, std::mt19937_64&) { return uint64_t(i == n / 3 ? n : i); }},
        // A wide range whose elements all but one share their leading bits: one bucket
        // holds nearly the whole copy.
        {"skewed into one bucket",
         [](size_t i, size_t n, std::mt19937_64& rng) {
             return i == n / 2 ? 0x7FFF7FFF7FFF7FFF : rng() % 3000;
         }},
    };
    return all;
}

const size_t kSizes[] = {1, 2, 3, 63, 64, 65, 1024, 2047, 2048, 2049, 4095, 4096, 4097, 20000};

class RadixPathTest : public ListlibTest {
  protected:
    // Every shape at every size through the export, against the merge sort by less.
    template <class T>
    void checkExport(void(VB_CALL* sort)(VbArrayRef), T (*valueOf)(uint64_t),
                     const std::function<bool(T, T)>& less) {
        std::mt19937_64 rng(4242);
        for (const auto& [name, shape] : shapes()) {
            std::vector<size_t> sizes(std::begin(kSizes), std::end(kSizes));
            if (std::string(name) == "random" || std::string(name) == "interleaved halves")
                sizes.push_back(65536);
            for (size_t n : sizes) {
                std::vector<T> in(n);
                for (size_t i = 0; i < n; ++i) in[i] = valueOf(shape(i, n, rng));
                std::vector<T> expected = in;
                mergeSort(expected, less);
                VbArrayRef a = makeArray(in, n == 65536 ? int16_t(-32768) : int16_t(-7));
                sort(a);
                std::vector<T> got = values<T>(a);
                // Bit for bit: -0.0 and 0.0 differ.
                EXPECT_EQ(0, std::memcmp(got.data(), expected.data(), n * sizeof(T)))
                    << name << " n=" << n;
            }
        }
    }
    template <class T>
    void checkIntegers(void(VB_CALL* sort)(VbArrayRef)) {
        checkExport<T>(
            sort, [](uint64_t x) { return T(x); }, [](T a, T b) { return a < b; });
    }
};

TEST_F(RadixPathTest, IntegerLongAndCurrencySortAsAMergeSortDoes) {
    checkIntegers<int16_t>(SORTINTEGER);
    checkIntegers<int32_t>(SORTLONG);
    checkIntegers<int64_t>(SORTCURRENCY);
}

// Working copies larger than a host's 65536 elements, as Visual Basic's own arrays give them,
// on both sides of the size from which they are put in order of their leading bits where
// they lie, with a second buffer taken from the heap.
template <class T>
void checkLargeWorkingCopies() {
    std::mt19937_64 rng(77);
    const size_t splitFrom = listlib::radix::kLeadingSplitFrom / sizeof(T);
    for (const auto& [name, shape] : shapes()) {
        for (size_t n : {splitFrom, splitFrom + 1}) {
            std::vector<T> copy(n);
            for (size_t i = 0; i < n; ++i) copy[i] = T(shape(i, n, rng));
            // At these sizes the merge sort's allocations take minutes under the sanitizers.
            std::vector<T> expected = copy;
            std::sort(expected.begin(), expected.end());
            listlib::Scratch<T> scratch;
            const auto sorted = listlib::sortIdenticalWhenEqual(copy.data(), scratch, n);
            size_t wrong = 0;
            for (size_t p = 0; p < n; ++p) wrong += sorted[p] != expected[p];
            EXPECT_EQ(wrong, 0u) << name << " n=" << n;
        }
    }
}

TEST(RadixPath, LargeWorkingCopiesSortAsAMergeSortDoes) {
    checkLargeWorkingCopies<int16_t>();
    checkLargeWorkingCopies<int32_t>();
    checkLargeWorkingCopies<int64_t>();
}

// Sorted where it lies, a copy takes one second buffer (the whole copy's size below the
// split, the largest bucket's above it), and when it cannot be had, nothing has moved.
TEST(RadixPath, ASortWhereTheElementsLieTakesItsBufferBeforeMovingAny) {
    const size_t split = listlib::radix::kLeadingSplitFrom / sizeof(int32_t) + 1;
    std::mt19937_64 rng(9);
    struct Case {
        const char* shape;
        size_t n;
        std::function<int32_t(size_t i)> value;
    } cases[] = {
        {"random, below the split", split - 1, [&](size_t) { return int32_t(rng()); }},
        {"random, above it", split, [&](size_t) { return int32_t(rng()); }},
        {"skewed into one bucket", split,
         [&](size_t i) { return i == 5 ? INT32_MAX : int32_t(rng() % 5000); }},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> in(c.n);
        for (size_t i = 0; i < c.n; ++i) in[i] = c.value(i);
        std::vector<int32_t> copy = in;
        failNothrowAllocation(1);
        listlib::Scratch<int32_t> starved;
        EXPECT_EQ(listlib::sortIdenticalWhenEqual(copy.data(), starved, c.n).first, nullptr)
            << c.shape;
        failNothrowAllocation(0);
        EXPECT_EQ(copy, in) << c.shape;
        const unsigned long before = nothrowAllocations();
        listlib::Scratch<int32_t> scratch;
        const auto sorted = listlib::sortIdenticalWhenEqual(copy.data(), scratch, c.n);
        EXPECT_EQ(nothrowAllocations() - before, 1u) << c.shape;
        std::sort(in.begin(), in.end());
        EXPECT_TRUE(std::equal(in.begin(), in.end(), sorted.first)) << c.shape;
    }
}

// SINGLE values with no NaN and one zero pattern at most, where the SINGLE rule is numeric
// order: draws become finite values of either sign, infinities and the one zero.
float singleOf(uint64_t x) {
    switch (x % 7) {
        case 0:
            return -0.0f;
        case 1:
            return x % 2 ? INFINITY : -INFINITY;
        default: {
            auto bits = uint32_t(x >> 8);
            // Keep the exponent field away from 0 (zeros, subnormals) and 255 (NaNs).
            uint32_t exponent = 1 + (bits >> 23 & 0xFF) % 254;
            return std::bit_cast<float>((bits & 0x807FFFFF) | exponent << 23);
        }
    }
}

TEST_F(RadixPathTest, SingleWithOneArrangementSortsAsAMergeSortDoes) {
    auto less = [](float a, float b) { return a < b; };
    checkExport<float>(SORTSINGLE, singleOf, less);
    // Small integral values: many equal ones, and sign changes within a narrow key range.
    checkExport<float>(
        SORTSINGLE, [](uint64_t x) { return float(int64_t(x % 64) - 32); }, less);
}

}  // namespace
}  // namespace listlib_test
