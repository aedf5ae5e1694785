// Checks results against expectations and keeps a readable line for the first few misses.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "expected_results.h"
#include "float_bits.h"

namespace calclib_test {

// Position of a float in the ordered sequence of floats (both zeros at 0).
inline int64_t ordinal(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

// Empty when y agrees with the expectation, otherwise y and what was expected. An Equal
// expectation holds bit for bit, a Ulp one within a unit and with the expected sign: neither
// lets a zero of the wrong sign pass.
inline std::string mismatch(float y, const Expected& e) {
    if (e.agreement == Agreement::kNan) return std::isnan(y) ? "" : withBits(y) + ", expected NaN";
    if (e.agreement == Agreement::kEqual) return bitsMismatch(y, e.value);
    const std::string wrong = withBits(y) + ", expected " + withBits(e.value) + " within a unit";
    if (std::isnan(y) || std::signbit(y) != std::signbit(e.value)) return wrong;
    if (std::isinf(y) && !std::isinf(e.value)) return wrong + " (overflow)";
    return std::abs(ordinal(y) - ordinal(e.value)) <= 1 ? "" : wrong;
}

// Checks one call; records a readable line for the first few failures.
class Report {
  public:
    void check(const std::string& call, float y, const Expected& e) {
        const std::string wrong = mismatch(y, e);
        if (wrong.empty()) return;
        if (++failures_ <= 8) lines_ += "\n  " + call + " = " + wrong;
    }
    int failures() const { return failures_; }
    const std::string& lines() const { return lines_; }

  private:
    int failures_ = 0;
    std::string lines_;
};

// CALCLIB's export of that name (LOGN included) over its samples, each result checked
// against the expectation at the same place.
Report checkExport(const std::string& function, const std::vector<Expected>& expected);

}  // namespace calclib_test
