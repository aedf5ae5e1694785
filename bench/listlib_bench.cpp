// LISTLIB's sorts and sums on host elements against the plain references they are held to,
// timed in the same iterations: std::sort of a std::vector of the same values ("ratio"), the
// callback floor ("floor ratio": a loop that asks every element's address on the way out and
// back and copies the values, and for strings reads, resizes and writes each one), and for
// the sums a loop that asks the same element service and adds. Each ratio is the export's
// time over the reference's; ns/element is the export's. Every benchmark runs repeatedly and
// reports the median and spread of each figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "listlib.h"
#include "reference_host.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kElements = 65536;
constexpr int16_t kFirst = -32768;

// Input shapes as ranks 0..n-1, or a few distinct ones.
std::vector<uint32_t> shapeKeys(const std::string& shape, size_t n = kElements) {
    std::vector<uint32_t> keys(n);
    std::mt19937 rng(2024);
    for (size_t i = 0; i < n; ++i) {
        if (shape == "random") keys[i] = uint32_t(rng() % n);
        if (shape == "sorted") keys[i] = uint32_t(i);
        if (shape == "reversed") keys[i] = uint32_t(n - 1 - i);
        if (shape == "duplicates") keys[i] = rng() % 16;
        // The halves of a sorted run interleaved: the Shell sort's halving gaps never mix them.
        if (shape == "interleaved") keys[i] = uint32_t(i % 2 ? n / 2 + i / 2 : i / 2);
    }
    return keys;
}

template <class T>
T valueOf(uint32_t key) {
    if constexpr (std::is_same_v<T, float>) return float(int32_t(key) - 30000) * 0.375f;
    if constexpr (std::is_same_v<T, int64_t>) return (int64_t(key) - 30000) * 1000000007LL;
    return T(int32_t(key) - 32768);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Reference {
    const char* counter;  // the ratio's name
    std::function<void()> run;
};

// Times ours() against each reference in the same iterations, all after setup(), which is
// not timed.
template <class Setup, class Ours>
void timeAgainst(benchmark::State& state, size_t elements, Setup setup, Ours ours,
                 const std::vector<Reference>& references) {
    double oursSeconds = 0;
    std::vector<double> referenceSeconds(references.size());
    for (auto _ : state) {
        setup();
        auto start = Clock::now();
        ours();
        auto end = Clock::now();
        state.SetIterationTime(seconds(end - start));
        oursSeconds += seconds(end - start);
        for (size_t r = 0; r < references.size(); ++r) {
            auto before = Clock::now();
            references[r].run();
            referenceSeconds[r] += seconds(Clock::now() - before);
        }
    }
    state.counters["ns/element"] = oursSeconds * 1e9 / double(state.iterations() * elements);
    for (size_t r = 0; r < references.size(); ++r)
        state.counters[references[r].counter] = oursSeconds / referenceSeconds[r];
}

VbArrayRef createArray(vbhost::ReferenceHost& host, VbElementType type, size_t n = kElements) {
    return host.createArray(type, kFirst, int16_t(kFirst + int32_t(n) - 1));
}

// The least any sort export does: every element's address asked and its value copied out,
// then every address asked again and the value copied back.
template <class T>
void numericFloor(const VbHostServices& services, VbArrayRef a, std::vector<T>& copy) {
    for (size_t i = 0; i < copy.size(); ++i) {
        auto index = int16_t(kFirst + int32_t(i));
        std::memcpy(&copy[i], services.HOSTARRAYELEMENT(a, 1, &index), sizeof(T));
    }
    benchmark::ClobberMemory();
    for (size_t i = 0; i < copy.size(); ++i) {
        auto index = int16_t(kFirst + int32_t(i));
        std::memcpy(services.HOSTARRAYELEMENT(a, 1, &index), &copy[i], sizeof(T));
    }
}

template <class T>
void sortAgainstStdSort(benchmark::State& state, VbElementType type,
                        void(VB_CALL* sort)(VbArrayRef), const std::string& shape, size_t n) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, type, n);
    const VbHostServices& services = *VbGetHostServices();
    std::vector<T> input, plain, floorCopy(n);
    for (uint32_t key : shapeKeys(shape, n)) input.push_back(valueOf<T>(key));
    timeAgainst(
        state, n,
        [&] {
            for (size_t i = 0; i < n; ++i) host.set<T>(a, int16_t(kFirst + i), input[i]);
            plain = input;
        },
        [&] { sort(a); },
        {{"ratio", [&] { std::sort(plain.begin(), plain.end()); }},
         {"floor ratio", [&] { numericFloor(services, a, floorCopy); }}});
}

// The least SORTSTRING does: every string read into one buffer, then every element resized
// and its bytes written back.
void stringFloor(const VbHostServices& services, VbArrayRef a, std::vector<char>& bytes,
                 std::vector<uint16_t>& lengths) {
    size_t used = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        auto index = int16_t(kFirst + int32_t(i));
        const char* text =
            services.HOSTSTRINGREAD(services.HOSTARRAYELEMENT(a, 1, &index), &lengths[i]);
        std::memcpy(&bytes[used], text, lengths[i]);
        used += lengths[i];
    }
    benchmark::ClobberMemory();
    used = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        auto index = int16_t(kFirst + int32_t(i));
        void* element = services.HOSTARRAYELEMENT(a, 1, &index);
        services.HOSTSTRINGRESIZE(element, lengths[i]);
        std::memcpy(services.HOSTSTRINGTEXT(element), &bytes[used], lengths[i]);
        used += lengths[i];
    }
}

std::vector<std::string> stringInput(const std::string& shape) {
    std::mt19937 rng(99);
    std::vector<std::string> input(kElements);
    const std::string prefix = shape == "46-byte shared prefix" ? std::string(46, 'p') : "";
    for (auto& s : input) {
        s.resize(8 + rng() % 9);
        for (char& c : s) c = char('a' + rng() % 26);
        s = prefix + s;
    }
    if (shape == "sorted") std::sort(input.begin(), input.end());
    return input;
}

void sortStringsAgainstStdSort(benchmark::State& state, const std::string& shape) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, VB_ELEMENT_STRING);
    const VbHostServices& services = *VbGetHostServices();
    std::vector<std::string> input = stringInput(shape), plain;
    size_t total = 0;
    for (const auto& s : input) total += s.size();
    std::vector<char> floorBytes(total);
    std::vector<uint16_t> floorLengths(kElements);
    timeAgainst(
        state, kElements,
        [&] {
            for (size_t i = 0; i < kElements; ++i) host.setString(a, int16_t(kFirst + i), input[i]);
            plain = input;
        },
        [&] { SORTSTRING(a); },
        {{"ratio", [&] { std::sort(plain.begin(), plain.end()); }},
         {"floor ratio", [&] { stringFloor(services, a, floorBytes, floorLengths); }}});
}

template <class T>
void sumAgainstElementLoop(benchmark::State& state, VbElementType type,
                           float(VB_CALL* sum)(VbArrayRef)) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, type);
    std::vector<uint32_t> keys = shapeKeys("random");
    for (size_t i = 0; i < kElements; ++i) host.set<T>(a, int16_t(kFirst + i), valueOf<T>(keys[i]));
    const VbHostServices& services = *VbGetHostServices();
    timeAgainst(
        state, kElements, [] {}, [&] { benchmark::DoNotOptimize(sum(a)); },
        {{"ratio", [&] {
              float total = 0;
              for (int32_t k = kFirst; k < kFirst + int32_t(kElements); ++k) {
                  auto index = int16_t(k);
                  T value;
                  std::memcpy(&value, services.HOSTARRAYELEMENT(a, 1, &index), sizeof value);
                  total = float(double(total) + double(value));
              }
              benchmark::DoNotOptimize(total);
          }}});
}

void registerAll() {
    auto add = [](const std::string& name, std::function<void(benchmark::State&)> run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics(
                "min",
                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ComputeStatistics("max", [](const std::vector<double>& v) {
                return *std::max_element(v.begin(), v.end());
            });
    };
    auto addSorts = [&](const std::string& shape, size_t n) {
        // Appended: GCC 12 at -O3 takes "/" + std::to_string(n) for an overlapping copy.
        std::string suffix = shape;
        if (n != kElements) suffix.append("/").append(std::to_string(n));
        add("SORTINTEGER/" + suffix, [=](benchmark::State& s) {
            sortAgainstStdSort<int16_t>(s, VB_ELEMENT_INTEGER, SORTINTEGER, shape, n);
        });
        add("SORTLONG/" + suffix, [=](benchmark::State& s) {
            sortAgainstStdSort<int32_t>(s, VB_ELEMENT_LONG, SORTLONG, shape, n);
        });
        add("SORTSINGLE/" + suffix, [=](benchmark::State& s) {
            sortAgainstStdSort<float>(s, VB_ELEMENT_SINGLE, SORTSINGLE, shape, n);
        });
        add("SORTCURRENCY/" + suffix, [=](benchmark::State& s) {
            sortAgainstStdSort<int64_t>(s, VB_ELEMENT_CURRENCY, SORTCURRENCY, shape, n);
        });
    };
    for (std::string shape : {"random", "sorted", "reversed", "duplicates", "interleaved"})
        addSorts(shape, kElements);
    addSorts("random", 1024);
    for (std::string shape : {"random 8-16 bytes", "46-byte shared prefix", "sorted"})
        add("SORTSTRING/" + shape,
            [=](benchmark::State& s) { sortStringsAgainstStdSort(s, shape); });
    add("SUMINTEGER", [](benchmark::State& s) {
        sumAgainstElementLoop<int16_t>(s, VB_ELEMENT_INTEGER, SUMINTEGER);
    });
    add("SUMLONG",
        [](benchmark::State& s) { sumAgainstElementLoop<int32_t>(s, VB_ELEMENT_LONG, SUMLONG); });
    add("SUMSINGLE",
        [](benchmark::State& s) { sumAgainstElementLoop<float>(s, VB_ELEMENT_SINGLE, SUMSINGLE); });
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
