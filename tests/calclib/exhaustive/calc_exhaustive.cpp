// calc_exhaustive [--sample N] [--threads T] [FUNCTION...]: compares each CALCLIB fast path
// with the extended computation it stands for, on every SINGLE argument (or N of them,
// spread over all 2^32 bit patterns) and on N argument pairs of LOGN (2^32 by default).
// Wherever the fast path keeps its result, that result must be the extended one bit for bit,
// and it must have raised no SSE flag but inexact where the export relies on that.
// Prints, per function, the differences and how often the fast path fell back; exits 1 on
// any difference.
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "paths.h"

namespace {

using calclib::Estimate;

constexpr uint64_t kAll = uint64_t{1} << 32;
constexpr uint64_t kChunk = uint64_t{1} << 16;

struct Counts {
    std::atomic<uint64_t> done{0}, fallbacks{0}, notFinite{0}, differences{0};
};

// The bit pattern of sample i of n: every pattern when n = 2^32, otherwise one in each of n
// equal strides, at a varying place within it.
uint32_t pattern(uint64_t i, uint64_t n) {
    const uint64_t stride = kAll / n;
    return static_cast<uint32_t>(i * stride + (i * 0x9E3779B97F4A7C15u >> 40) % stride);
}

// A LOGN pair from sample i: two bit patterns from a 64-bit mix of i.
std::pair<float, float> pair(uint64_t i) {
    uint64_t z = i * 0x9E3779B97F4A7C15u + 0x632BE59BD9B4E019u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return {std::bit_cast<float>(static_cast<uint32_t>(z)),
            std::bit_cast<float>(static_cast<uint32_t>(z >> 32))};
}

std::mutex reportLock;

template <typename... Args>
void check(const char* name, Counts& counts, Estimate (*fast)(Args...), float (*extended)(Args...),
           Args... args) {
    if (!(std::isfinite(args) && ...)) {
        counts.notFinite.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // The SSE flags the fast path raises, from none.
    const uint32_t cleared = 0x1F80;
    __asm__ volatile("ldmxcsr %0" : : "m"(cleared) : "memory");
    float y;
    bool kept = calclib::roundsSafely(fast(calclib::pinned(args)...), y);
    __asm__ volatile("" : "+r"(kept), "+x"(y));
    uint32_t raised;
    __asm__ volatile("stmxcsr %0" : "=m"(raised) : : "memory");
    if (!kept) {
        counts.fallbacks.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const bool flagsAsSaid =
        !calclib::raisesInexactOnly(y, args...) || (raised & 0x3F & ~0x20u) == 0;
    const float expected = extended(args...);
    if (std::bit_cast<uint32_t>(y) == std::bit_cast<uint32_t>(expected) && flagsAsSaid) return;
    if (counts.differences.fetch_add(1) < 10) {
        const std::lock_guard<std::mutex> lock(reportLock);
        std::fprintf(stderr, "\n%s(", name);
        const char* separator = "";
        ((std::fprintf(stderr, "%s%.9g [%08x]", separator, static_cast<double>(args),
                       std::bit_cast<uint32_t>(args)),
          separator = ", "),
         ...);
        std::fprintf(stderr, "): fast %.9g [%08x], extended %.9g [%08x]\n", static_cast<double>(y),
                     std::bit_cast<uint32_t>(y), static_cast<double>(expected),
                     std::bit_cast<uint32_t>(expected));
    }
}

// Runs sample(i) for i in [0, n) on `threads` threads, showing progress on standard error.
template <typename Sample>
void runParallel(const char* name, uint64_t n, unsigned threads, const Counts& counts,
                 Sample sample) {
    std::atomic<uint64_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (uint64_t begin; (begin = next.fetch_add(kChunk)) < n;) {
                const uint64_t end = std::min(n, begin + kChunk);
                for (uint64_t i = begin; i < end; ++i) sample(i);
            }
        });
    std::atomic<bool> finished{false};
    std::thread progress([&] {
        for (unsigned tick = 1; !finished.load(); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (tick % 50) continue;
            const uint64_t done = counts.done.load();
            std::fprintf(stderr, "\r%-18s %5.1f%%", name, 100.0 * static_cast<double>(done) / n);
        }
    });
    for (std::thread& w : workers) w.join();
    finished = true;
    progress.join();
}

bool report(const char* name, uint64_t n, const Counts& c, double seconds) {
    const uint64_t finite = n - c.notFinite.load();
    std::fprintf(stderr, "\r");
    std::printf(
        "%-18s %llu arguments: %llu differences, %llu fallbacks (%.3g of %llu finite), "
        "%.1f s\n",
        name, static_cast<unsigned long long>(n),
        static_cast<unsigned long long>(c.differences.load()),
        static_cast<unsigned long long>(c.fallbacks.load()),
        finite ? static_cast<double>(c.fallbacks.load()) / finite : 0.0,
        static_cast<unsigned long long>(finite), seconds);
    std::fflush(stdout);
    return c.differences.load() == 0;
}

bool wanted(const std::vector<std::string>& names, const char* name) {
    if (names.empty()) return true;
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

int usage() {
    std::fprintf(stderr, "usage: calc_exhaustive [--sample N] [--threads T] [FUNCTION...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t n = kAll;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--sample" || arg == "--threads") && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long value = std::strtoull(argv[++i], &end, 0);
            if (*end != '\0' || value == 0) return usage();
            if (arg == "--threads")
                threads = static_cast<unsigned>(value);
            else
                n = std::min<uint64_t>(value, kAll);
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            names.push_back(arg);
        }
    }

    bool same = true;
    for (const calclib::UnaryPaths& p : calclib::kUnaryPaths) {
        if (!wanted(names, p.name)) continue;
        Counts counts;
        const auto start = std::chrono::steady_clock::now();
        runParallel(p.name, n, threads, counts, [&](uint64_t i) {
            check(p.name, counts, p.fast, p.extended, std::bit_cast<float>(pattern(i, n)));
            if ((i & (kChunk - 1)) == kChunk - 1) counts.done.fetch_add(kChunk);
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        same = report(p.name, n, counts, took.count()) && same;
    }
    if (wanted(names, "LOGN")) {
        Counts counts;
        const auto start = std::chrono::steady_clock::now();
        runParallel("LOGN", n, threads, counts, [&](uint64_t i) {
            const auto [a, b] = pair(i);
            check("LOGN", counts, calclib::fast::LOGN, calclib::extended::LOGN, a, b);
            if ((i & (kChunk - 1)) == kChunk - 1) counts.done.fetch_add(kChunk);
        });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        same = report("LOGN", n, counts, took.count()) && same;
    }
    return same ? 0 : 1;
}
