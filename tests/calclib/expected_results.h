// What the accuracy test expects of each CALCLIB call on its samples. Where GNU MPFR is at
// hand (Linux) the expectations are computed in the test itself (expected_mpfr.cpp); where it
// is not (the Windows build), write_expected, built natively with MPFR in the same build, has
// written them to a table that expected_table.cpp reads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace calclib_test {

enum class Agreement : uint8_t {
    kNan,    // the result is a NaN
    kEqual,  // the result is the value itself: a true value that is a SINGLE, or exact steps
    kUlp,    // within one unit in the last place, overflowing only where the value does
};

struct Expected {
    float value;
    Agreement agreement;
};

// The arguments, the same wherever the expectations come from.
std::vector<float> unarySamples();
std::vector<std::pair<float, float>> lognPairs();

// For each single-argument export (by name) over unarySamples(), and LOGN over lognPairs().
// Empty for an unknown name; throws std::runtime_error when the table cannot be read.
std::vector<Expected> expectedResults(const std::string& function);

// One call's expectation, for any arguments; only where MPFR is at hand (the fuzz target).
// expectedResult throws std::invalid_argument for an unknown name.
Expected expectedResult(const std::string& function, float x);
Expected expectedLogn(float a, float b);

// Every function expectedResults knows, LOGN last.
std::vector<std::string> expectedFunctions();

// In a cross build: what the build machine's own CALCLIB gave on the same samples, each as
// an Equal expectation (Nan for a NaN), written by write_expected beside the expectations.
std::vector<Expected> buildMachineResults(const std::string& function);

}  // namespace calclib_test
