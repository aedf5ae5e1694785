/*
 * Joins bitPatterns output with the edge samples, as single values or as number and base pairs.
 */
#include "expected_results.h"
#include "float_samples.h"

namespace calclib_test {

std::vector<float> unarySamples() {
    std::vector<float> samples = bitPatterns(8192, 0x2545F491u);
    const std::vector<float> edges = edgeSamples();
    samples.insert(samples.end(), edges.begin(), edges.end());
    return samples;
}

// Sampled pairs, with bases near 1 where the quotient is large.
std::vector<std::pair<float, float>> lognPairs() {
    std::vector<float> numbers = bitPatterns(4096, 0x68E31DA4u);
    const std::vector<float> edges = edgeSamples();
    std::vector<float> bases = bitPatterns(4096, 0x1B873593u);
    for (size_t i = 0; i < edges.size(); ++i) {
        numbers.push_back(edges[i]);
        // 7919 is prime, so unless it divides the edge count, every edge is also a base once.
        bases.push_back(edges[(i * 7919) % edges.size()]);
    }
    std::vector<std::pair<float, float>> pairs;
    // Two pairs per number: its own base, then an edge; i = 2 takes edge 62 modulo the count.
    for (size_t i = 0; i < numbers.size(); ++i)
        for (float b : {bases[i], edges[(i * 31) % edges.size()]})
            pairs.emplace_back(numbers[i], b);
    return pairs;
}

}  // namespace calclib_test
