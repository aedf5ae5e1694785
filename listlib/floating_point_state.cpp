#include "floating_point_state.h"

#include <cfenv>
#include <cstdint>

namespace listlib {

#if defined(__x86_64__) || defined(__i386__)
namespace {
// x87: exception masks 3Fh, bit 6 reserved (set), precision control 11b, rounding 00b.
constexpr uint16_t kX87Control = 0x037F;
// SSE: exception masks 1F80h, rounding 00b, neither flush-to-zero nor denormals-are-zero.
constexpr uint32_t kMxcsrControl = 0x1F80;
constexpr uint32_t kMxcsrFlags = 0x003F;  // sticky exception flags, kept as they are
}  // namespace

void setFloatingPointState() {
    uint16_t x87 = kX87Control;
    asm volatile("fldcw %0" : : "m"(x87));
    uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr = (mxcsr & kMxcsrFlags) | kMxcsrControl;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}
#else
// Elsewhere exceptions are masked by default and there is no precision control.
void setFloatingPointState() {
    std::fesetround(FE_TONEAREST);
}
#endif

}  // namespace listlib
