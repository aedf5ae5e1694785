/*
 * Builds argument lists without a random source, so the same call gives the same samples on every
 * run. bitPatterns steps through the 32-bit patterns from a seed. edgeSamples gathers unsigned
 * values, with addAround filling in the neighbourhood of each edge, and mirrors the whole list to
 * the other sign as its last step. Duplicates are left in.
 */
#include "float_samples.h"

#include <bit>
#include <cmath>
#include <limits>

namespace calclib_test {

std::vector<float> bitPatterns(uint32_t count, uint32_t seed) {
    std::vector<float> samples;
    // The multiplier is odd and the sum wraps modulo 2^32, so no pattern repeats within one call.
    for (uint32_t i = 0; i < count; ++i)
        samples.push_back(std::bit_cast<float>(seed + i * 0x9E3779B9u));
    return samples;
}

namespace {

constexpr int kUlpsAroundEdge = 48;

// Adds 1 + 2 * 48 + 2 * 30 = 157 samples per edge.
void addAround(std::vector<float>& samples, float edge) {
    float below = edge, above = edge;
    samples.push_back(edge);
    for (int i = 0; i < kUlpsAroundEdge; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        samples.push_back(below);
        samples.push_back(above);
    }
    // k = 1 gives 1.5 and 0.5 times the edge; by k = 30 the narrowing to float returns the edge
    // itself.
    for (int k = 1; k <= 30; ++k) {
        samples.push_back(static_cast<float>(edge * (1 + std::ldexp(1.0, -k))));
        samples.push_back(static_cast<float>(edge * (1 - std::ldexp(1.0, -k))));
    }
}

}  // namespace

std::vector<float> edgeSamples() {
    constexpr float kEdges[] = {
        1,
        0.5f,
        2,
        0.618034f /* (sqrt 5 - 1)/2 */,
        1.41421354f,
        1.57079637f,
        3.14159274f,
        89.4159851f /* SINH overflows */,
        1e9f,
        4294967296.0f,
        11356.5234f,
        22713.0469f,
        9.22337204e18f /* 2^63 */,
        1e30f,
    };
    std::vector<float> samples = {0, INFINITY, NAN, std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min()};
    // 2^-149 is the smallest subnormal, so its lower neighbour is 0.
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        samples.insert(samples.end(),
                       {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)});
    }
    for (float edge : kEdges) addAround(samples, edge);
    // 5^k 2^j: a decimal of k places times it is exact in binary, and where that lands halfway
    // between two SINGLEs the result shows on which side of its decimal a stored constant lies.
    for (float five = 5; five <= 78125; five *= 5)
        for (int j = -149; j <= 127; ++j)
            if (const float x = std::ldexp(five, j); std::isfinite(x)) samples.push_back(x);
    // Taken before the loop, which grows the vector it reads. Negating the 0 adds -0.
    const size_t positive = samples.size();
    for (size_t i = 0; i < positive; ++i) samples.push_back(-samples[i]);
    return samples;
}

}  // namespace calclib_test
