// MEMIOLIB's four calls beside a direct read of the same emulated byte through the host's
// VdmReadLinear, in the same run. A PEEK or POKE (mode query, selector, access, release)
// should stay within 2.8 times the direct read, and no call should allocate. Beside them the
// cost of attaching a port device, with few and with many devices on the bus.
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

BENCHMARK(DirectRead);
BENCHMARK(Peek);
BENCHMARK(Poke);
BENCHMARK(Inp);
BENCHMARK(Out);
BENCHMARK(AttachPorts)->Arg(20)->Arg(2000);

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
        const auto few = ns_.find("AttachPorts/20"), many = ns_.find("AttachPorts/2000");
        if (few != ns_.end() && many != ns_.end())
            std::printf(
                "AttachPorts %.0f ns an attach among 2000 devices = %.2f x among 20 (%.0f ns)\n",
                many->second / 2000, many->second / 2000 / (few->second / 20), few->second / 20);
        const auto direct = ns_.find("DirectRead");
        if (direct == ns_.end()) return;
        for (const auto& [name, ns] : ns_)
            if (name != "DirectRead" && !name.starts_with("AttachPorts"))
                std::printf("%-6s %6.1f ns = %5.2f x direct read (%.1f ns)%s\n", name.c_str(), ns,
                            ns / direct->second, direct->second,
                            name == "Peek" || name == "Poke" ? "  [target <= 2.8]" : "");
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
