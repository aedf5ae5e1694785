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
#include <vector>

#include "calclib.h"
#include "fixed_environment.h"

namespace {

using Unary = float(VB_CALL*)(float);
using Binary = float(VB_CALL*)(float, float);

constexpr int SPREAD = 1024;

struct Spread {
    std::vector<float> a, b;
};

Spread spread(float lo, float hi, float blo = 2, float bhi = 2) {
    Spread s;
    for (int i = 0; i < SPREAD; ++i) {
        const float t = (i + 0.5f) / SPREAD;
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
    for (int i = 0; i < SPREAD; ++i) benchmark::DoNotOptimize(fn(s.a[i], s.b[i]));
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
    const double calls = static_cast<double>(state.iterations()) * SPREAD;
    state.counters["export_ns"] = tExport / calls * 1e9;
    state.counters["ld_ns"] = tLongDouble / calls * 1e9;
    state.counters["float_ns"] = tSingle / calls * 1e9;
    state.counters["vs_ld"] = tExport / tLongDouble;
    state.counters["vs_float"] = tExport / tSingle;
}

#define COMPARE(name, ld, f, ...)                                                                 \
    BENCHMARK_CAPTURE(                                                                            \
        compare, name, static_cast<Unary>(name), +[](float x) { return static_cast<float>(ld); }, \
        +[](float x) { return static_cast<float>(f); }, spread(__VA_ARGS__))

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

// The conversions against the same operations, on the same stored constants, written in
// line in long double and in float.
constexpr long double SCALE = 1.8f;
COMPARE(FAHRTOCELSIUS, (x - 32.0L) / SCALE, (x - 32.0f) / 1.8f, -1000, 1000);
COMPARE(CELSIUSTOFAHR, SCALE* x + 32, 1.8f * x + 32, -1000, 1000);
COMPARE(KILOGRAMSTOPOUNDS, 2.2046223 * static_cast<long double>(x), 2.2046223f * x, -1000, 1000);
COMPARE(POUNDSTOKILOGRAMS, x / static_cast<long double>(2.2046223), x / 2.2046223f, -1000, 1000);
COMPARE(CENTTOINCH, static_cast<long double>(0.3937f) * x, 0.3937f * x, -1000, 1000);
COMPARE(INCHTOCENT, static_cast<long double>(2.54f) * x, 2.54f * x, -1000, 1000);
COMPARE(MILESTOKILOMETERS, 1.609344 * static_cast<long double>(x), 1.609344f * x, -1000, 1000);
COMPARE(KILOMETERSTOMILES, 0.6213712 * static_cast<long double>(x), 0.6213712f * x, -1000, 1000);
COMPARE(DEGREESTORADIANS, static_cast<long double>(0.01745f) * x, 0.01745f * x, -1000, 1000);
COMPARE(RADIANSTODEGREES, 57.29578 * static_cast<long double>(x), 57.29578f * x, -1000, 1000);
COMPARE(GALLONSTOLITERS, static_cast<long double>(3.7853f) * x, 3.7853f * x, -1000, 1000);
COMPARE(LITERSTOGALLONS, static_cast<long double>(0.26418f) * x, 0.26418f * x, -1000, 1000);

COMPARE(SEC, cosl(x), cosf(x), -10, 10);
COMPARE(COSEC, sinl(x), sinf(x), -10, 10);
COMPARE(COTANGENT, tanl(x), tanf(x), -10, 10);
COMPARE(ARCSIN, atanl(x), atanf(x), -1, 1);
COMPARE(ARCCOS, atanl(x), atanf(x), -1, 1);
COMPARE(ARCSEC, atanl(x), atanf(x), 1, 100);
COMPARE(ARCCOSEC, atanl(x), atanf(x), 1, 100);
COMPARE(ARCCOTAN, atanl(x), atanf(x), -100, 100);

COMPARE(SINH, sinhl(x), sinhf(x), -20, 20);
COMPARE(COSH, coshl(x), coshf(x), -20, 20);
COMPARE(TANH, tanhl(x), tanhf(x), -20, 20);
COMPARE(SECH, coshl(x), coshf(x), -20, 20);
COMPARE(COSECH, sinhl(x), sinhf(x), -20, 20);
COMPARE(COTANH, tanhl(x), tanhf(x), -20, 20);
COMPARE(ARCSINH, asinhl(x), asinhf(x), -1000, 1000);
COMPARE(ARCCOSH, acoshl(x), acoshf(x), 1, 1000);
COMPARE(ARCTANH, atanhl(x), atanhf(x), -0.99f, 0.99f);
COMPARE(ARCSECH, logl(x), logf(x), 0.01f, 1);
COMPARE(ARCCOSECH, asinhl(x), asinhf(x), -100, 100);
COMPARE(ARCCOTANH, atanhl(1.0L / x), atanhf(1.0f / x), 1.01f, 100);

// LOGN takes two logarithms, and so do its references.
BENCHMARK_CAPTURE(
    compare, LOGN, static_cast<Binary>(LOGN),
    +[](float a, float b) { return static_cast<float>(logl(a) / logl(b)); },
    +[](float a, float b) { return logf(a) / logf(b); }, spread(0.1f, 1000, 1.5f, 20));

}  // namespace

BENCHMARK_MAIN();
