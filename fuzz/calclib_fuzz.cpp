// CALCLIB: any bit patterns through all 34 exports, each result judged by the MPFR oracle of
// the accuracy test (the true value inside the domain, the old formula outside it).
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <string>

#include "calclib.h"
#include "fuzz_check.h"
#include "oracle.h"

namespace {

using calclib_test::mismatch;

float single(FuzzedDataProvider& in) {
    return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
}

std::string shown(float x) {
    return std::to_string(x) + " (bits " + std::to_string(std::bit_cast<uint32_t>(x)) + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto functions = calclib_test::unaryFunctions();
    // One choice per call: FACTORIAL, LOGN, or one of the exports of one SINGLE.
    const size_t choices = functions.size() + 2;
    while (in.remaining_bytes() > 0) {
        const size_t choice = in.ConsumeIntegralInRange<size_t>(0, choices - 1);
        if (choice == functions.size()) {
            const auto n = in.ConsumeIntegral<int16_t>();
            require(FACTORIAL(n) == calclib_test::expectedFactorial(n),
                    "FACTORIAL(" + std::to_string(n) + ")");
        } else if (choice == functions.size() + 1) {
            const float a = single(in), b = single(in);
            const std::string wrong =
                mismatch(LOGN(a, b), calclib_test::lognReference(a, b), false);
            require(wrong.empty(), "LOGN(" + shown(a) + ", " + shown(b) + "): " + wrong);
        } else {
            const auto& f = functions[choice];
            const float x = single(in);
            const std::string wrong = mismatch(f.fn(x), calclib_test::reference(f, x), f.exact);
            require(wrong.empty(), std::string(f.name) + "(" + shown(x) + "): " + wrong);
        }
    }
    return 0;
}
