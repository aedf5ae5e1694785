// CALCLIB: any bit patterns through every export but FACTORIAL (whose test covers each of
// its arguments), each result judged by the MPFR expectations of the accuracy test (the true
// value inside the domain, the function's formula outside it).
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto& exports = calclib_test::unaryExports();
    // One choice per call: LOGN, or one of the exports of one SINGLE.
    while (in.remaining_bytes() > 0) {
        const size_t choice = in.ConsumeIntegralInRange<size_t>(0, exports.size());
        if (choice == exports.size()) {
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
