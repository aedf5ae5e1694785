// Every export answers as in the default floating-point environment whatever environment the
// caller set, traps nothing, and hands the caller's environment back exactly: control words
// and exception flags, none added, none cleared.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calclib.h"
#include "calclib_exports.h"
#include "expected_results.h"
#include "report.h"

namespace calclib_test {
namespace {

struct Environment {
    const char* name;
    uint32_t mxcsr;       // control and flags
    uint16_t x87Control;  // precision, rounding, masks
    uint16_t x87Flags;    // IE DE ZE OE UE PE
};

constexpr uint32_t kSseDefault = 0x1F80;
constexpr uint16_t kX87Default = 0x037F;
constexpr uint16_t kX87Unmasked = 0x0340;  // every exception unmasked
// On 32-bit x86 a SINGLE result returns in an x87 register, and loading a subnormal one there
// is a denormal operand, which the calling convention forces: for such a result the test
// keeps that exception masked and excuses its flag.
#if defined(__i386__)
constexpr uint16_t kResultLoadDenormal = 0x0002;
#else
constexpr uint16_t kResultLoadDenormal = 0;
#endif

// No environment presets a flag whose exception it unmasks: that exception is pending before
// the call, and the first x87 instruction to run delivers it (on 32-bit x86 the load of the
// result at the latest), a trap of the caller's own that no library can keep from it without
// clearing the caller's flag.
const Environment environments[] = {
    {"default", kSseDefault, kX87Default, 0},
    {"exceptions unmasked", 0x0000, kX87Unmasked, 0},
    {"round downward", kSseDefault | 0x2000, kX87Default | 0x0400, 0},
    {"round upward", kSseDefault | 0x4000, kX87Default | 0x0800, 0},
    {"round toward zero", kSseDefault | 0x6000, kX87Default | 0x0C00, 0},
    {"x87 24-bit precision", kSseDefault, 0x007F, 0},
    {"x87 53-bit precision", kSseDefault, 0x027F, 0},
    {"flush to zero, denormals are zero", kSseDefault | 0x8040, kX87Default, 0},
    {"inexact flag preset", kSseDefault | 0x20, kX87Default, 0x20},
    {"every flag preset", kSseDefault | 0x3F, kX87Default, 0x3F},
    {"some flags preset", kSseDefault | 0x05, kX87Default, 0x14},
    {"all of it", 0x7FE9, 0x0F5F, 0x0C},
};

// The 28-byte image FNSTENV writes.
struct X87Environment {
    uint16_t control, unused0;  // 0x00
    uint16_t status, unused1;   // 0x04
    uint16_t tags, unused2;     // 0x08
    uint32_t pointers[4];       // 0x0C
};
static_assert(sizeof(X87Environment) == 28);

void setX87Flags(uint16_t flags) {
    X87Environment env;
    __asm__ volatile("fnstenv %0" : "=m"(env));
    env.status = static_cast<uint16_t>((env.status & ~0x00BF) | flags);
    __asm__ volatile("fldenv %0" : : "m"(env));
}

using UnaryFn = float(VB_CALL*)(float);
using BinaryFn = float(VB_CALL*)(float, float);

#if defined(__i386__)
// A SINGLE argument travels on the stack and the result comes back in st(0). Passing or
// taking it as a float here would load or store it on the x87 unit in the caller's
// environment, which for a subnormal value raises flags of the test's own (denormal operand;
// underflow, which traps when unmasked). So these thunks push the argument's bit pattern and
// store st(0) in the 80-bit format, which raises nothing, and integer code reads it.
// The 10 bytes FSTP m80 writes.
struct __attribute__((packed)) X87Value {
    uint64_t significand;   // 0x00: integer bit and 63 fraction bits
    uint16_t signExponent;  // 0x08
};
static_assert(sizeof(X87Value) == 10);

extern "C" void callUnaryExport(UnaryFn fn, uint32_t x,
                                X87Value* result) __asm__("calclib_test_call_unary");
extern "C" void callBinaryExport(BinaryFn fn, uint32_t a, uint32_t b,
                                 X87Value* result) __asm__("calclib_test_call_binary");

// Each keeps the entry stack pointer in %ebx (so that it serves a callee that pops its
// arguments and one that does not) and calls with the stack 16-byte aligned.
__asm__(R"(
    .text
calclib_test_call_unary:
    pushl %ebx
    movl %esp, %ebx
    andl $-16, %esp
    subl $12, %esp
    pushl 12(%ebx)
    call *8(%ebx)
    movl %ebx, %esp
    movl 16(%ebx), %eax
    fstpt (%eax)
    popl %ebx
    ret
calclib_test_call_binary:
    pushl %ebx
    movl %esp, %ebx
    andl $-16, %esp
    subl $8, %esp
    pushl 16(%ebx)
    pushl 12(%ebx)
    call *8(%ebx)
    movl %ebx, %esp
    movl 20(%ebx), %eax
    fstpt (%eax)
    popl %ebx
    ret
)");

// The bit pattern of the SINGLE an extended value holds, in integer arithmetic alone.
uint32_t singleBits(const X87Value& v) {
    const uint32_t sign = static_cast<uint32_t>(v.signExponent & 0x8000) << 16;
    const int exponent = v.signExponent & 0x7FFF;
    const uint32_t fraction = static_cast<uint32_t>(v.significand >> 40) & 0x7FFFFF;
    if (exponent == 0) return sign;
    if (exponent == 0x7FFF) return sign | 0x7F800000 | fraction;
    const int biased = exponent - 16383 + 127;
    if (biased >= 1) return sign | static_cast<uint32_t>(biased) << 23 | fraction;
    return sign | static_cast<uint32_t>(v.significand >> (41 - biased));
}

uint32_t callExport(UnaryFn fn, uint32_t x) {
    X87Value result;
    callUnaryExport(fn, x, &result);
    return singleBits(result);
}
uint32_t callExport(BinaryFn fn, uint32_t a, uint32_t b) {
    X87Value result;
    callBinaryExport(fn, a, b, &result);
    return singleBits(result);
}
#else
uint32_t callExport(UnaryFn fn, uint32_t x) {
    return std::bit_cast<uint32_t>(fn(std::bit_cast<float>(x)));
}
uint32_t callExport(BinaryFn fn, uint32_t a, uint32_t b) {
    return std::bit_cast<uint32_t>(fn(std::bit_cast<float>(a), std::bit_cast<float>(b)));
}
#endif

struct Observed {
    uint32_t result;  // bit pattern
    uint32_t mxcsr;
    uint16_t x87Control, x87Flags;
};

// Calls call(), which gives the result's bit pattern, with the environment set; reads it
// back before anything else can touch it and restores the default one.
template <typename Call>
Observed callIn(const Environment& e, Call call) {
    Observed o{};
    setX87Flags(e.x87Flags);
    __asm__ volatile("fldcw %0" : : "m"(e.x87Control));
    __asm__ volatile("ldmxcsr %0" : : "m"(e.mxcsr));
    o.result = call();
    uint16_t status;
    __asm__ volatile("stmxcsr %0" : "=m"(o.mxcsr));
    __asm__ volatile("fnstcw %0" : "=m"(o.x87Control));
    __asm__ volatile("fnstsw %0" : "=m"(status));
    __asm__ volatile("ldmxcsr %0" : : "m"(kSseDefault));
    __asm__ volatile("fldcw %0" : : "m"(kX87Default));
    __asm__ volatile("fnclex");
    o.x87Flags = status & 0x3F;
    return o;
}

bool subnormal(uint32_t bits) {
    return (bits & 0x7F800000) == 0 && (bits & 0x007FFFFF) != 0;
}

// Compares one call in e with the same call in the default environment, and in the default
// environment itself with the accuracy test's expectation; records the first few differences.
class Checker {
  public:
    explicit Checker(const Environment& e) : e_(e) {}

    template <typename Call>
    void check(const std::string& call, Call fn, const Expected& oracle) {
        const bool inDefault =
            e_.mxcsr == kSseDefault && e_.x87Control == kX87Default && e_.x87Flags == 0;
        const Observed expected = callIn(environments[0], fn);
        const uint16_t excused = subnormal(expected.result) ? kResultLoadDenormal : 0;
        Environment e = e_;
        e.x87Control |= excused;
        const Observed got = callIn(e, fn);
        const uint32_t want = inDefault ? std::bit_cast<uint32_t>(oracle.value) : expected.result;
        std::string wrong;
        if (inDefault ? !mismatch(std::bit_cast<float>(got.result), oracle).empty()
                      : got.result != want)
            wrong += " result";
        if (got.mxcsr != e.mxcsr) wrong += " MXCSR";
        if (got.x87Control != e.x87Control) wrong += " x87 control";
        if ((got.x87Flags & ~excused) != (e.x87Flags & ~excused)) wrong += " x87 flags";
        if (wrong.empty() || ++failures_ > 8) return;
        char line[160];
        std::snprintf(line, sizeof line,
                      "\n  %s:%s (result %08x, want %08x; MXCSR %04x; x87 %04x %02x)", call.c_str(),
                      wrong.c_str(), got.result, want, got.mxcsr, got.x87Control, got.x87Flags);
        lines_ += line;
    }
    int failures() const { return failures_; }
    const std::string& lines() const { return lines_; }

  private:
    const Environment& e_;
    int failures_ = 0;
    std::string lines_;
};

class FixedEnvironment : public ::testing::TestWithParam<Environment> {};

TEST_P(FixedEnvironment, EveryExportAnswersAsInTheDefaultAndRestoresTheCallers) {
    Checker checker(GetParam());
    // Signaling NaNs, which no operation may pass on unquieted: loading one raises invalid.
    const uint32_t nans[] = {0x7F800001, 0xFFBFFFFF, 0x7FC00001};
    // Each argument with its expectation: a NaN gives a NaN, a sample what the accuracy test
    // expects of it.
    constexpr Expected kANan = {NAN, Agreement::kNan};
    const std::vector<float> samples = unarySamples();
    for (const UnaryExport& f : unaryExports()) {
        std::vector<std::pair<uint32_t, Expected>> cases;
        for (const uint32_t nan : nans) cases.emplace_back(nan, kANan);
        const std::vector<Expected> expected = expectedResults(f.name);
        for (size_t i = 0; i < samples.size(); i += 7)
            cases.emplace_back(std::bit_cast<uint32_t>(samples[i]), expected.at(i));
        for (const auto& [x, oracle] : cases)
            checker.check(
                std::string(f.name) + "(" + std::to_string(std::bit_cast<float>(x)) + ")",
                [&] { return callExport(f.fn, x); }, oracle);
    }
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, Expected>> pairs;
    for (const uint32_t nan : nans)
        pairs.insert(pairs.end(), {{{nan, 0x40000000}, kANan}, {{0x40000000, nan}, kANan}});
    const auto lognSamples = lognPairs();
    const std::vector<Expected> lognExpected = expectedResults("LOGN");
    for (size_t i = 0; i < lognSamples.size(); i += 7)
        pairs.push_back({{std::bit_cast<uint32_t>(lognSamples[i].first),
                          std::bit_cast<uint32_t>(lognSamples[i].second)},
                         lognExpected.at(i)});
    for (const auto& [arguments, oracle] : pairs) {
        const auto [a, b] = arguments;
        checker.check(
            "LOGN(" + std::to_string(std::bit_cast<float>(a)) + ", " +
                std::to_string(std::bit_cast<float>(b)) + ")",
            [&] { return callExport(LOGN, a, b); }, oracle);
    }
    // FACTORIAL's INTEGER result, zero-extended, is held bit for bit to n! (-1 beyond 0 to 7).
    constexpr uint16_t kFactorials[] = {1, 1, 2, 6, 24, 120, 720, 5040};
    for (int n = -3; n <= 10; ++n) {
        const uint32_t factorial = n >= 0 && n <= 7 ? kFactorials[n] : 0xFFFF;
        checker.check("FACTORIAL(" + std::to_string(n) + ")",
                      [&] {
                          return static_cast<uint32_t>(
                              static_cast<uint16_t>(FACTORIAL(static_cast<VbInteger>(n))));
                      },
                      {std::bit_cast<float>(factorial), Agreement::kEqual});
    }
    EXPECT_EQ(checker.failures(), 0) << GetParam().name << checker.lines();
}

INSTANTIATE_TEST_SUITE_P(Calclib, FixedEnvironment, ::testing::ValuesIn(environments),
                         [](const ::testing::TestParamInfo<Environment>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace calclib_test
