// CALCLIB: any bit patterns through all 34 exports, each result judged by the MPFR
// expectations of the accuracy test (the true value inside the domain, the function's
// formula outside it).
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <string>

#include "calclib.h"
#include "calclib_exports.h"
#include "expected_results.h"
#include "fuzz_check.h"
#include "report.h"

namespace {

using calclib_test::mismatch;
using calclib_test::withBits;

float single(FuzzedDataProvider& in) {
    return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
}

// n! where an INTEGER holds it, -1 for every other argument.
int16_t factorial(int16_t n) {
    if (n < 0 || n > 7) return -1;
    int16_t product = 1;
    for (int16_t k = 2; k <= n; ++k) product = int16_t(product * k);
    return product;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto& exports = calclib_test::unaryExports();
    // One choice per call: FACTORIAL, LOGN, or one of the exports of one SINGLE.
    const size_t choices = exports.size() + 2;
    while (in.remaining_bytes() > 0) {
        const size_t choice = in.ConsumeIntegralInRange<size_t>(0, choices - 1);
        if (choice == exports.size()) {
            const auto n = in.ConsumeIntegral<int16_t>();
            require(FACTORIAL(n) == factorial(n), "FACTORIAL(" + std::to_string(n) + ")");
        } else if (choice == exports.size() + 1) {
            const float a = single(in), b = single(in);
            const std::string wrong = mismatch(LOGN(a, b), calclib_test::expectedLogn(a, b));
            require(wrong.empty(), "LOGN(" + withBits(a) + ", " + withBits(b) + "): " + wrong);
        } else {
            const auto& f = exports[choice];
            const float x = single(in);
            const std::string wrong = mismatch(f.fn(x), calclib_test::expectedResult(f.name, x));
            require(wrong.empty(), std::string(f.name) + "(" + withBits(x) + "): " + wrong);
        }
    }
    return 0;
}
