/*
 * Runs the export of the given name over the shared samples and gathers in one Report how each
 * result compares with its expectation.
 */
#include <stdexcept>

#include "calclib.h"
#include "calclib_exports.h"
#include "report.h"

namespace calclib_test {

Report checkExport(const std::string& function, const std::vector<Expected>& expected) {
    Report report;
    if (function == "LOGN") {
        const auto pairs = lognPairs();
        // Expectations pair with samples by index alone, so a shorter list would be read past its
        // end and a longer one left partly unchecked.
        if (expected.size() != pairs.size()) throw std::runtime_error("LOGN: sample count");
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            report.check("LOGN(" + toString(a) + ", " + toString(b) + ")", LOGN(a, b), expected[i]);
        }
        return report;
    }
    for (const UnaryExport& f : unaryExports()) {
        if (function != f.name) continue;
        const std::vector<float> samples = unarySamples();
        if (expected.size() != samples.size())
            throw std::runtime_error(function + ": sample count");
        for (size_t i = 0; i < samples.size(); ++i)
            report.check(function + "(" + toString(samples[i]) + ")", f.fn(samples[i]),
                         expected[i]);
        return report;
    }
    // Reached only when no name matched, so a misspelt function cannot pass as an empty report.
    throw std::runtime_error("no export " + function);
}

}  // namespace calclib_test
