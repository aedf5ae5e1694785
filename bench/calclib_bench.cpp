// Cost of every CALCLIB export beside the C library's long double function it rests on
// (sinl for COSEC, asinhl for ARCSINH, ...) and the float one, timed in the same run over
// the same arguments. The counters vs_ld and vs_float are the export's cost divided by the
// reference's; the targets are vs_ld <= 0.30 for the trigonometric, hyperbolic and logarithmic
// exports. FIXED_SSE and FIXED_BOTH measure the fixed floating-point environment alone: an
// identity function behind the SSE guard, and behind both guards, against the bare identity;
// FIXED_SSE_KEPT the SSE guard where the caller's word needs no loading back (the usual
// case of a fast path).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "calclib.h"
#include "calclib_export_list.h"
#include "fixed_environment.h"

namespace {

using Unary = float(VB_CALL*)(float);
using Binary = float(VB_CALL*)(float, float);

constexpr int kSpread = 1024;

struct Spread {
    std::vector<float> a, b;
};

Spread spread(float lo, float hi, float blo = 2, float bhi = 2) {
    Spread s;
    for (int i = 0; i < kSpread; ++i) {
        const float t = (i + 0.5f) / kSpread;
        s.a.push_back(lo + (hi - lo) * t);
        s.b.push_back(bhi - (bhi - blo) * t);
    }
    return s;
}

// Seconds for one call per argument of the spread.
double run(Unary fn, const Spread& s) {
    benchmark::DoNotOptimize(fn);
    const auto start = std::chrono::steady_clock::now();
    for (float x : s.a) benchmark::DoNotOptimize(fn(x));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double run(Binary fn, const Spread& s) {
    benchmark::DoNotOptimize(fn);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSpread; ++i) benchmark::DoNotOptimize(fn(s.a[i], s.b[i]));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Fn>
void compare(benchmark::State& state, Fn exported, Fn longDouble, Fn single, Spread s) {
    double tExport = 0, tLongDouble = 0, tSingle = 0;
    for (auto _ : state) {
        tExport += run(exported, s);
        tLongDouble += run(longDouble, s);
        tSingle += run(single, s);
    }
    const double calls = static_cast<double>(state.iterations()) * kSpread;
    state.counters["export_ns"] = tExport / calls * 1e9;
    state.counters["ld_ns"] = tLongDouble / calls * 1e9;
    state.counters["float_ns"] = tSingle / calls * 1e9;
    state.counters["vs_ld"] = tExport / tLongDouble;
    state.counters["vs_float"] = tExport / tSingle;
}

float identity(float x) {
    return x;
}
float sseGuarded(float x) {
    const calclib::FixedSse sse;
    return calclib::pinned(calclib::pinned(x));
}
float sseGuardedKept(float x) {
    calclib::FixedSse sse;
    const float y = calclib::pinned(calclib::pinned(x));
    sse.raisedInexactOnly();
    return y;
}
float bothGuarded(float x) {
    return calclib::inFixedEnvironment(identity, x);
}
BENCHMARK_CAPTURE(compare, FIXED_SSE, sseGuarded, identity, identity, spread(-1, 1));
BENCHMARK_CAPTURE(compare, FIXED_SSE_KEPT, sseGuardedKept, identity, identity, spread(-1, 1));
BENCHMARK_CAPTURE(compare, FIXED_BOTH, bothGuarded, identity, identity, spread(-1, 1));

// FACTORIAL is a lookup; the references compute the factorial as the gamma function.
float factorial(float x) {
    return FACTORIAL(static_cast<VbInteger>(x));
}
BENCHMARK_CAPTURE(
    compare, FACTORIAL, static_cast<Unary>(factorial),
    +[](float x) { return static_cast<float>(tgammal(std::floor(x) + 1.0L)); },
    +[](float x) { return tgammaf(std::floor(x) + 1.0f); }, spread(-2, 12));

// Each single-argument export beside its references and the range of its arguments, in the
// order of calclib.def; the static_assert below holds the table to it.
struct UnaryReferences {
    Unary exported;
    const char* name;
    Unary longDouble, single;
    float lo, hi;
};

// A reference written as an expression in x.
#define VB_IN_X(e) +[](float x) { return static_cast<float>(e); }
#define VB_REFERENCES(name, ld, f, lo, hi)           \
    UnaryReferences {                                \
        name, #name, VB_IN_X(ld), VB_IN_X(f), lo, hi \
    }

// The conversions against the same operations, on the same stored constants, written in
// line in long double and in float.
constexpr long double kScale = 1.8f;
constexpr UnaryReferences kUnaryReferences[] = {
    VB_REFERENCES(FAHRTOCELSIUS, (x - 32.0L) / kScale, (x - 32.0f) / 1.8f, -1000, 1000),
    VB_REFERENCES(CELSIUSTOFAHR, kScale* x + 32, 1.8f * x + 32, -1000, 1000),
    VB_REFERENCES(KILOGRAMSTOPOUNDS, 2.2046223 * static_cast<long double>(x), 2.2046223f * x, -1000,
                  1000),
    VB_REFERENCES(POUNDSTOKILOGRAMS, x / static_cast<long double>(2.2046223), x / 2.2046223f, -1000,
                  1000),
    VB_REFERENCES(CENTTOINCH, static_cast<long double>(0.3937f) * x, 0.3937f * x, -1000, 1000),
    VB_REFERENCES(INCHTOCENT, static_cast<long double>(2.54f) * x, 2.54f * x, -1000, 1000),
    VB_REFERENCES(MILESTOKILOMETERS, 1.609344 * static_cast<long double>(x), 1.609344f * x, -1000,
                  1000),
    VB_REFERENCES(KILOMETERSTOMILES, 0.6213712 * static_cast<long double>(x), 0.6213712f * x, -1000,
                  1000),
    VB_REFERENCES(DEGREESTORADIANS, static_cast<long double>(0.01745f) * x, 0.01745f * x, -1000,
                  1000),
    VB_REFERENCES(RADIANSTODEGREES, 57.29578 * static_cast<long double>(x), 57.29578f * x, -1000,
                  1000),
    VB_REFERENCES(GALLONSTOLITERS, static_cast<long double>(3.7853f) * x, 3.7853f * x, -1000, 1000),
    VB_REFERENCES(LITERSTOGALLONS, static_cast<long double>(0.26418f) * x, 0.26418f * x, -1000,
                  1000),

    VB_REFERENCES(SEC, cosl(x), cosf(x), -10, 10),
    VB_REFERENCES(COSEC, sinl(x), sinf(x), -10, 10),
    VB_REFERENCES(COTANGENT, tanl(x), tanf(x), -10, 10),
    VB_REFERENCES(ARCSIN, atanl(x), atanf(x), -1, 1),
    VB_REFERENCES(ARCCOS, atanl(x), atanf(x), -1, 1),
    VB_REFERENCES(ARCSEC, atanl(x), atanf(x), 1, 100),
    VB_REFERENCES(ARCCOSEC, atanl(x), atanf(x), 1, 100),
    VB_REFERENCES(ARCCOTAN, atanl(x), atanf(x), -100, 100),

    VB_REFERENCES(SINH, sinhl(x), sinhf(x), -20, 20),
    VB_REFERENCES(COSH, coshl(x), coshf(x), -20, 20),
    VB_REFERENCES(TANH, tanhl(x), tanhf(x), -20, 20),
    VB_REFERENCES(SECH, coshl(x), coshf(x), -20, 20),
    VB_REFERENCES(COSECH, sinhl(x), sinhf(x), -20, 20),
    VB_REFERENCES(COTANH, tanhl(x), tanhf(x), -20, 20),
    VB_REFERENCES(ARCSINH, asinhl(x), asinhf(x), -1000, 1000),
    VB_REFERENCES(ARCCOSH, acoshl(x), acoshf(x), 1, 1000),
    VB_REFERENCES(ARCTANH, atanhl(x), atanhf(x), -0.99f, 0.99f),
    VB_REFERENCES(ARCSECH, logl(x), logf(x), 0.01f, 1),
    VB_REFERENCES(ARCCOSECH, asinhl(x), asinhf(x), -100, 100),
    VB_REFERENCES(ARCCOTANH, atanhl(1.0L / x), atanhf(1.0f / x), 1.01f, 100),
};

constexpr bool sameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
// FACTORIAL, the table, then LOGN: every export of calclib.def, in its order.
constexpr const char* kExports[] = {
#define VB_CALCLIB_NAME(name) #name,
    VB_CALCLIB_EXPORTS(VB_CALCLIB_NAME)
#undef VB_CALCLIB_NAME
};
constexpr bool benchesEveryExport() {
    constexpr size_t kUnary = std::size(kUnaryReferences);
    if (std::size(kExports) != kUnary + 2) return false;
    if (!sameName(kExports[0], "FACTORIAL") || !sameName(kExports[kUnary + 1], "LOGN"))
        return false;
    for (size_t i = 0; i < kUnary; ++i)
        if (!sameName(kExports[i + 1], kUnaryReferences[i].name)) return false;
    return true;
}
static_assert(benchesEveryExport(), "FACTORIAL, kUnaryReferences and LOGN are not calclib.def");

// Registered here, so that the benchmarks run in the order of calclib.def.
const bool kUnaryRegistered = [] {
    for (const UnaryReferences& r : kUnaryReferences)
        benchmark::RegisterBenchmark((std::string("compare/") + r.name).c_str(),
                                     [r, s = spread(r.lo, r.hi)](benchmark::State& state) {
                                         compare(state, r.exported, r.longDouble, r.single, s);
                                     });
    return true;
}();

// LOGN takes two logarithms, and so do its references.
BENCHMARK_CAPTURE(
    compare, LOGN, static_cast<Binary>(LOGN),
    +[](float a, float b) { return static_cast<float>(logl(a) / logl(b)); },
    +[](float a, float b) { return logf(a) / logf(b); }, spread(0.1f, 1000, 1.5f, 20));

}  // namespace

BENCHMARK_MAIN();
