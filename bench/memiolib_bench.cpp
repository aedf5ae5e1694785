// MEMIOLIB's four calls beside a direct read of the same emulated byte through the host's
// VdmReadLinear, in the same run. A PEEK or POKE (mode query, selector, access, release)
// should stay within 2.8 times the direct read, and no call should allocate; four direct
// reads in a row show what its four requests cost as calls alone. Beside them the cost of
// attaching a port device, with few and with many devices on the bus.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "memiolib.h"
#include "vdm.h"

namespace {

std::atomic<unsigned long> allocations{0};

constexpr VbInteger kSegment = 0x0040, kOffset = 0x0013;  // base memory size, low byte
constexpr uint32_t kLinear = 0x0413;
constexpr VbInteger kPort = 0x3FF;  // the serial scratch register

// Runs the call in the timed loop and reports heap allocations per call beside the time.
template <typename Call>
void measure(benchmark::State& state, Call call) {
    VdmReset();
    const unsigned long before = allocations.load();
    for (auto _ : state) call();
    state.counters["allocs/call"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void DirectRead(benchmark::State& state) {
    measure(state, [] {
        uint8_t byte;
        VdmReadLinear(kLinear, &byte, 1);
        benchmark::DoNotOptimize(byte);
    });
}
// A PEEK makes four requests of libvdm; four direct reads in a row are what four calls
// into it cost with next to no work behind them.
void FourDirectReads(benchmark::State& state) {
    measure(state, [] {
        uint8_t bytes[4];
        for (auto& byte : bytes) VdmReadLinear(kLinear, &byte, 1);
        benchmark::DoNotOptimize(bytes);
    });
}
void Peek(benchmark::State& state) {
    measure(state, [] { benchmark::DoNotOptimize(PEEK(kSegment, kOffset)); });
}
void Poke(benchmark::State& state) {
    measure(state, [] { POKE(kSegment, kOffset, 0x80); });
}
void Inp(benchmark::State& state) {
    measure(state, [] { benchmark::DoNotOptimize(INP(kPort)); });
}
void Out(benchmark::State& state) {
    measure(state, [] { OUT(kPort, 0x55); });
}

// Attaching range(0) devices, each to one port of its own, to a bus that keeps them all:
// the cost of one attach must not grow with the devices already there.
void AttachPorts(benchmark::State& state) {
    const auto devices = static_cast<unsigned>(state.range(0));
    const VdmPortDevice device{nullptr, nullptr, nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        VdmReset();
        state.ResumeTiming();
        for (unsigned i = 0; i < devices; ++i) {
            const auto port = static_cast<uint16_t>(0x1000 + i);
            VdmAttachPorts(port, port, &device);
        }
    }
    state.counters["ns/attach"] =
        benchmark::Counter(static_cast<double>(state.iterations() * devices),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Nine repetitions each, interleaved at random, for the medians and their spread.
BENCHMARK(DirectRead)->Repetitions(9);
BENCHMARK(FourDirectReads)->Repetitions(9);
BENCHMARK(Peek)->Repetitions(9);
BENCHMARK(Poke)->Repetitions(9);
BENCHMARK(Inp)->Repetitions(9);
BENCHMARK(Out)->Repetitions(9);
BENCHMARK(AttachPorts)->Arg(20)->Arg(2000)->Iterations(200);

// Keeps each benchmark's time per call, one for each repetition, so that the ratios come
// from this very run: the ratio of the medians, with the spread of the repetitions (each
// over the reference's median).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                const auto& name = run.run_name;  // without the repetition and iteration counts
                ns_[name.function_name + (name.args.empty() ? "" : "/" + name.args)].push_back(
                    run.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() {
        if (ns_.contains("AttachPorts/20") && ns_.contains("AttachPorts/2000")) {
            const double few = median("AttachPorts/20") / 20;
            const double many = median("AttachPorts/2000") / 2000;
            std::printf(
                "AttachPorts %.0f ns an attach among 2000 devices = %.2f x among 20 (%.0f ns)\n",
                many, many / few, few);
        }
        if (!ns_.contains("DirectRead") || !ns_.contains("FourDirectReads")) return;
        const double direct = median("DirectRead"), four = median("FourDirectReads");
        for (auto& [name, times] : ns_) {
            if (name.starts_with("DirectRead") || name.starts_with("FourDirectReads") ||
                name.starts_with("AttachPorts"))
                continue;
            const auto [low, high] = std::minmax_element(times.begin(), times.end());
            std::printf(
                "%-6s %6.2f ns = %5.2f x direct read (%.2f ns), repetitions %.2f to %.2f x%s\n",
                name.c_str(), median(name), median(name) / direct, direct, *low / direct,
                *high / direct, name == "Peek" || name == "Poke" ? "  [target <= 2.8]" : "");
            if (name == "Peek" || name == "Poke")
                std::printf("%-6s %6.2f x four direct reads (%.2f ns)\n", name.c_str(),
                            median(name) / four, four);
        }
    }

  private:
    double median(const std::string& name) {
        auto& times = ns_[name];
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> ns_;
};

}  // namespace

// Counts every allocation of the process; kept out of line so that the compiler does not
// pair an inlined malloc with free across the replacement.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    // Repetitions interleaved: a change in the machine's load meets every benchmark alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
