// MEMIOLIB's four calls beside a direct read of the same emulated byte through the host's
// VdmReadLinear, in the same run. A PEEK (mode query, selector, access, release) should stay
// within 4 times the direct read, and no call should allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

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

BENCHMARK(DirectRead);
BENCHMARK(Peek);
BENCHMARK(Poke);
BENCHMARK(Inp);
BENCHMARK(Out);

// Keeps each benchmark's time per call so that the ratios come from this very run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        const auto direct = ns_.find("DirectRead");
        if (direct == ns_.end()) return;
        for (const auto& [name, ns] : ns_)
            if (name != "DirectRead")
                std::printf("%-6s %6.1f ns = %5.2f x direct read (%.1f ns)%s\n", name.c_str(), ns,
                            ns / direct->second, direct->second,
                            name == "Peek" ? "  [target <= 4]" : "");
    }

  private:
    std::map<std::string, double> ns_;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
