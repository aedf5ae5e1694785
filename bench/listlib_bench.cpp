// LISTLIB's sorts and sums on 65536 host elements against the plain references they are
// held to, timed in the same iterations: std::sort of a std::vector of the same values,
// and a loop that asks the same element service and adds. "ratio" is the export's time over
// the reference's; ns/element is the export's.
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

using vbhost::ElementType;
using Clock = std::chrono::steady_clock;
constexpr size_t kElements = 65536;
constexpr int16_t kFirst = -32768;

// Input shapes as ranks 0..n-1, or a few distinct ones.
std::vector<uint32_t> shapeKeys(const std::string& shape) {
    std::vector<uint32_t> keys(kElements);
    std::mt19937 rng(2024);
    for (size_t i = 0; i < kElements; ++i) {
        if (shape == "random") keys[i] = rng() % kElements;
        if (shape == "sorted") keys[i] = uint32_t(i);
        if (shape == "reversed") keys[i] = uint32_t(kElements - 1 - i);
        if (shape == "duplicates") keys[i] = rng() % 16;
        // The halves of a sorted run interleaved: the Shell sort's halving gaps never mix them.
        if (shape == "interleaved") keys[i] = uint32_t(i % 2 ? kElements / 2 + i / 2 : i / 2);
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

// Times ours() against reference() in the same iterations, each after setup(), which is
// not timed.
template <class Setup, class Ours, class Reference>
void timeAgainst(benchmark::State& state, Setup setup, Ours ours, Reference reference) {
    double ours_seconds = 0, reference_seconds = 0;
    for (auto _ : state) {
        setup();
        auto start = Clock::now();
        ours();
        auto middle = Clock::now();
        reference();
        auto end = Clock::now();
        ours_seconds += seconds(middle - start);
        reference_seconds += seconds(end - middle);
        state.SetIterationTime(seconds(middle - start));
    }
    state.counters["ns/element"] = ours_seconds * 1e9 / double(state.iterations() * kElements);
    state.counters["ratio"] = ours_seconds / reference_seconds;
}

VbArrayRef createArray(vbhost::ReferenceHost& host, ElementType type) {
    return host.createArray(type, kFirst, int16_t(kFirst + kElements - 1));
}

template <class T>
void sortAgainstStdSort(benchmark::State& state, ElementType type, void(VB_CALL* sort)(VbArrayRef),
                        const std::string& shape) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, type);
    std::vector<T> input, plain;
    for (uint32_t key : shapeKeys(shape)) input.push_back(valueOf<T>(key));
    timeAgainst(
        state,
        [&] {
            for (size_t i = 0; i < kElements; ++i) host.set<T>(a, int16_t(kFirst + i), input[i]);
            plain = input;
        },
        [&] { sort(a); }, [&] { std::sort(plain.begin(), plain.end()); });
}

void sortStringsAgainstStdSort(benchmark::State& state) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, ElementType::String);
    std::mt19937 rng(99);
    std::vector<std::string> input(kElements), plain;
    for (auto& s : input) {
        s.resize(8 + rng() % 9);
        for (char& c : s) c = char('a' + rng() % 26);
    }
    timeAgainst(
        state,
        [&] {
            for (size_t i = 0; i < kElements; ++i) host.setString(a, int16_t(kFirst + i), input[i]);
            plain = input;
        },
        [&] { SORTSTRING(a); }, [&] { std::sort(plain.begin(), plain.end()); });
}

template <class T>
void sumAgainstElementLoop(benchmark::State& state, ElementType type,
                           float(VB_CALL* sum)(VbArrayRef)) {
    vbhost::ReferenceHost host;
    host.publish();
    VbArrayRef a = createArray(host, type);
    std::vector<uint32_t> keys = shapeKeys("random");
    for (size_t i = 0; i < kElements; ++i) host.set<T>(a, int16_t(kFirst + i), valueOf<T>(keys[i]));
    const VbHostServices& services = *host.services();
    timeAgainst(
        state, [] {}, [&] { benchmark::DoNotOptimize(sum(a)); },
        [&] {
            float total = 0;
            for (int32_t k = kFirst; k < kFirst + int32_t(kElements); ++k) {
                auto index = int16_t(k);
                T value;
                std::memcpy(&value, services.HOSTARRAYELEMENT(a, 1, &index), sizeof value);
                total = float(double(total) + double(value));
            }
            benchmark::DoNotOptimize(total);
        });
}

void registerAll() {
    auto add = [](const std::string& name, std::function<void(benchmark::State&)> run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    for (std::string shape : {"random", "sorted", "reversed", "duplicates", "interleaved"}) {
        add("SORTINTEGER/" + shape, [=](benchmark::State& s) {
            sortAgainstStdSort<int16_t>(s, ElementType::Integer, SORTINTEGER, shape);
        });
        add("SORTLONG/" + shape, [=](benchmark::State& s) {
            sortAgainstStdSort<int32_t>(s, ElementType::Long, SORTLONG, shape);
        });
        add("SORTSINGLE/" + shape, [=](benchmark::State& s) {
            sortAgainstStdSort<float>(s, ElementType::Single, SORTSINGLE, shape);
        });
        add("SORTCURRENCY/" + shape, [=](benchmark::State& s) {
            sortAgainstStdSort<int64_t>(s, ElementType::Currency, SORTCURRENCY, shape);
        });
    }
    add("SORTSTRING/random 8-16 bytes", sortStringsAgainstStdSort);
    add("SUMINTEGER", [](benchmark::State& s) {
        sumAgainstElementLoop<int16_t>(s, ElementType::Integer, SUMINTEGER);
    });
    add("SUMLONG",
        [](benchmark::State& s) { sumAgainstElementLoop<int32_t>(s, ElementType::Long, SUMLONG); });
    add("SUMSINGLE", [](benchmark::State& s) {
        sumAgainstElementLoop<float>(s, ElementType::Single, SUMSINGLE);
    });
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
