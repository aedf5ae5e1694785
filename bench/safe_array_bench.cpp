// LISTLIB's sorts of random Integer, Long, Single and Currency arrays of 1,000,000 and
// 10,000,000 elements as a Visual Basic program passes them (the address of its SAFEARRAY*
// variable, no services published) against std::sort of a std::vector of the same values ("ratio"),
// timed in the same repetitions, in the form of the benchmarks (Google Benchmark is not there for
// Windows targets): each figure is the median of the repetitions, with the spread of the ratio (its
// lowest and highest).
#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "listlib.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kSizes[] = {1000000, 10000000};
constexpr int kRepetitions = 11;
constexpr LONG kFirst = -500000;  // bounds outside 16 bits, as a worksheet's rows have

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class T>
void timeAgainstStdSort(const char* name, VARTYPE type, void(VB_CALL* sort)(VbArrayRef),
                        const std::vector<T>& input) {
    SAFEARRAYBOUND bound = {ULONG(input.size()), kFirst};
    SAFEARRAY* array = SafeArrayCreate(type, 1, &bound);
    std::vector<double> ours, reference, ratios;
    std::vector<T> plain;
    for (int r = 0; r < kRepetitions; ++r) {
        std::memcpy(array->pvData, input.data(), input.size() * sizeof(T));
        auto start = Clock::now();
        sort(VbArrayRef(&array));
        const double oursMs = milliseconds(Clock::now() - start);
        if (!std::is_sorted(static_cast<const T*>(array->pvData),
                            static_cast<const T*>(array->pvData) + input.size()))
            std::printf("%s: the array is not in order\n", name);
        plain = input;
        start = Clock::now();
        std::sort(plain.begin(), plain.end());
        const double referenceMs = milliseconds(Clock::now() - start);
        ours.push_back(oursMs);
        reference.push_back(referenceMs);
        ratios.push_back(oursMs / referenceMs);
    }
    SafeArrayDestroy(array);
    std::printf(
        "%-12s %8zu random, %d repetitions: %8.2f ms, std::sort %8.2f ms, ratio %.3f "
        "(%.3f to %.3f)\n",
        name, input.size(), kRepetitions, median(ours), median(reference), median(ratios),
        *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
}

}  // namespace

int main() {
    for (size_t n : kSizes) {
        std::mt19937_64 rng(2024);
        std::vector<int16_t> integers(n);
        for (auto& x : integers) x = int16_t(rng());
        std::vector<int32_t> longs(n);
        for (auto& x : longs) x = int32_t(rng());
        std::uniform_real_distribution<float> spread(-1e6f, 1e6f);
        std::vector<float> singles(n);
        for (auto& x : singles) x = spread(rng);
        // Every 64-bit pattern is a Currency value.
        std::vector<int64_t> currencies(n);
        for (auto& x : currencies) x = int64_t(rng());
        timeAgainstStdSort("SORTINTEGER", VT_I2, SORTINTEGER, integers);
        timeAgainstStdSort("SORTLONG", VT_I4, SORTLONG, longs);
        timeAgainstStdSort("SORTSINGLE", VT_R4, SORTSINGLE, singles);
        timeAgainstStdSort("SORTCURRENCY", VT_CY, SORTCURRENCY, currencies);
    }
}
