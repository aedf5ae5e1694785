/* The floating-point control that LISTLIB's exports set and CALCLIB's compute in: on the
 * x87 unit every exception masked, 64-bit significand precision and round to nearest; on the
 * SSE unit every exception masked, round to nearest and neither flush-to-zero nor
 * denormals-are-zero. With the instructions that store and load each unit's control word.
 * C++ on x86 only. */
#pragma once

#if defined(__cplusplus) && (defined(__x86_64__) || defined(__i386__))

#include <cstdint>

namespace vb {

// x87: exception masks 3Fh, bit 6 reserved (set), precision control 11b, rounding 00b.
inline constexpr uint16_t kX87Control = 0x037F;
// SSE: exception masks 1F80h, rounding 00b, neither flush-to-zero nor denormals-are-zero.
inline constexpr uint32_t kSseControl = 0x1F80;
// SSE's sticky exception flags (IE DE ZE OE UE PE), which share its control word.
inline constexpr uint32_t kSseFlags = 0x003F;

// Each unit's control word is stored to, and loaded from, memory: the place a caller keeps
// it in is the instruction's operand.
inline void storeX87Control(uint16_t& control) {
    __asm__ volatile("fnstcw %0" : "=m"(control));
}
inline void loadX87Control(uint16_t control) {
    __asm__ volatile("fldcw %0" : : "m"(control));
}

inline void storeSseControl(uint32_t& mxcsr) {
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
}
inline void loadSseControl(uint32_t mxcsr) {
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// The fixed SSE control with the flags of mxcsr as they are.
inline constexpr uint32_t fixedSseControl(uint32_t mxcsr) {
    return kSseControl | (mxcsr & kSseFlags);
}

}  // namespace vb

#endif
