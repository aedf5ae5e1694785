// Every export answers as in the default floating-point environment whatever environment the
// caller set, traps nothing, and hands the caller's environment back exactly: control words
// and exception flags, none added, none cleared.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "calclib.h"
#include "calclib_exports.h"
#include "expected_results.h"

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
// Every IEEE exception unmasked. On 32-bit x86 a SINGLE result returns in an x87 register,
// and loading a subnormal one there is a denormal operand, so that mask stays set.
#if defined(__i386__)
constexpr uint16_t kX87Unmasked = 0x0342;
constexpr uint16_t kX87ResultFlags = 0x0002;  // DE, from loading a subnormal result
#else
constexpr uint16_t kX87Unmasked = 0x0340;
constexpr uint16_t kX87ResultFlags = 0;
#endif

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

struct Observed {
    uint32_t result;  // bit pattern
    uint32_t mxcsr;
    uint16_t x87Control, x87Flags;
};

// Calls call() with the environment set, reads it back before anything else can touch it
// and restores the default one.
template <typename Call>
Observed callIn(const Environment& e, Call call) {
    Observed o{};
    setX87Flags(e.x87Flags);
    __asm__ volatile("fldcw %0" : : "m"(e.x87Control));
    __asm__ volatile("ldmxcsr %0" : : "m"(e.mxcsr));
    const float y = call();
    uint16_t status;
    __asm__ volatile("stmxcsr %0" : "=m"(o.mxcsr));
    __asm__ volatile("fnstcw %0" : "=m"(o.x87Control));
    __asm__ volatile("fnstsw %0" : "=m"(status));
    __asm__ volatile("ldmxcsr %0" : : "m"(kSseDefault));
    __asm__ volatile("fldcw %0" : : "m"(kX87Default));
    __asm__ volatile("fnclex");
    o.result = std::bit_cast<uint32_t>(y);
    o.x87Flags = status & 0x3F;
    return o;
}

bool subnormal(uint32_t bits) {
    return (bits & 0x7F800000) == 0 && (bits & 0x007FFFFF) != 0;
}

// Compares one call in e with the same call in the default environment; records the first
// few differences.
class Checker {
  public:
    explicit Checker(const Environment& e) : e_(e) {}

    template <typename Call>
    void check(const std::string& call, Call fn) {
        const Observed expected = callIn(environments[0], fn);
        const Observed got = callIn(e_, fn);
        const uint16_t ignored = subnormal(got.result) ? kX87ResultFlags : 0;
        std::string wrong;
        if (got.result != expected.result) wrong += " result";
        if (got.mxcsr != e_.mxcsr) wrong += " MXCSR";
        if (got.x87Control != e_.x87Control) wrong += " x87 control";
        if ((got.x87Flags & ~ignored) != e_.x87Flags) wrong += " x87 flags";
        if (wrong.empty() || ++failures_ > 8) return;
        char line[160];
        std::snprintf(line, sizeof line,
                      "\n  %s:%s (result %08x, want %08x; MXCSR %04x; x87 %04x %02x)", call.c_str(),
                      wrong.c_str(), got.result, expected.result, got.mxcsr, got.x87Control,
                      got.x87Flags);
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
    const std::vector<float> samples = unarySamples();
    for (const UnaryExport& f : unaryExports())
        for (size_t i = 0; i < samples.size(); i += 7) {
            const float x = samples[i];
            checker.check(std::string(f.name) + "(" + std::to_string(x) + ")",
                          [&] { return f.fn(x); });
        }
    const auto pairs = lognPairs();
    for (size_t i = 0; i < pairs.size(); i += 7) {
        const auto [a, b] = pairs[i];
        checker.check("LOGN(" + std::to_string(a) + ", " + std::to_string(b) + ")",
                      [&] { return LOGN(a, b); });
    }
    for (int n = -3; n <= 10; ++n)
        checker.check("FACTORIAL(" + std::to_string(n) + ")",
                      [&] { return static_cast<float>(FACTORIAL(static_cast<VbInteger>(n))); });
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
