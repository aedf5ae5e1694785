// Checks results against expectations and keeps a readable line for the first few misses.
#ifndef CALCLIB_TEST_REPORT_H
#define CALCLIB_TEST_REPORT_H

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "expected_results.h"

namespace calclib_test {

// Position of a float in the ordered sequence of floats (both zeros at 0).
inline int64_t ordinal(float f) {
    const int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? -static_cast<int64_t>(bits & 0x7FFFFFFF) : bits;
}

inline std::string toString(float v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

// Empty when y agrees with the expectation, otherwise what differs.
inline std::string mismatch(float y, const Expected& e) {
    if (e.agreement == Agreement::Nan) return std::isnan(y) ? "" : "expected NaN";
    const std::string expected = "expected " + toString(e.value);
    if (std::isnan(y)) return expected;
    if (e.agreement == Agreement::Equal) return y == e.value ? "" : expected;
    if (std::isinf(y) && !std::isinf(e.value)) return expected + " (overflow)";
    return std::abs(ordinal(y) - ordinal(e.value)) <= 1 ? "" : expected;
}

// Checks one call; records a readable line for the first few failures.
class Report {
  public:
    void check(const std::string& call, float y, const Expected& e) {
        const std::string wrong = mismatch(y, e);
        if (wrong.empty()) return;
        if (++failures_ <= 8) lines_ += "\n  " + call + " = " + toString(y) + ", " + wrong;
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

#endif
