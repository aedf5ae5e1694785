// The floating-point environment every CALCLIB export computes in, whatever the caller set:
// x87 with 64-bit precision, round to nearest and every exception masked; SSE with round to
// nearest, every exception masked and no flush-to-zero or denormals-are-zero. The guard reads
// the control words first and loads only what differs, and on leaving gives the caller its
// control words and exception flags back exactly, so no flag of CALCLIB's own work leaks.
#ifndef CALCLIB_FIXED_ENVIRONMENT_H
#define CALCLIB_FIXED_ENVIRONMENT_H

#include <cstdint>

namespace calclib {

class FixedEnvironment {
  public:
    // The caller's exception flags stay set while CALCLIB computes: they change no result,
    // and with every exception masked none of them traps.
    FixedEnvironment() {
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_));
        __asm__ volatile("fnstcw %0" : "=m"(x87Control_));
        __asm__ volatile("fnstsw %0" : "=m"(x87Status_));
        if ((mxcsr_ & ~kMxcsrFlags) != kMxcsr) load(kMxcsr | (mxcsr_ & kMxcsrFlags));
        if (x87Control_ != kX87Control) loadX87Control(kX87Control);
    }

    // Only what CALCLIB changed is loaded again: the usual caller, whose flags already
    // include those that CALCLIB's work raises, costs two reads.
    ~FixedEnvironment() {
        uint32_t mxcsr;
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
        if (mxcsr != mxcsr_) load(mxcsr_);
        uint16_t status;
        __asm__ volatile("fnstsw %0" : "=m"(status));
        if ((status ^ x87Status_) & kX87Flags) restoreX87Flags();
        if (x87Control_ != kX87Control) loadX87Control(x87Control_);
    }

    FixedEnvironment(const FixedEnvironment&) = delete;
    FixedEnvironment& operator=(const FixedEnvironment&) = delete;

  private:
    static constexpr uint32_t kMxcsr = 0x1F80;       // all masked, nearest, no FTZ/DAZ
    static constexpr uint32_t kMxcsrFlags = 0x003F;  // IE DE ZE OE UE PE
    static constexpr uint16_t kX87Control = 0x037F;  // all masked, 64-bit, nearest
    static constexpr uint16_t kX87Flags = 0x003F;    // IE DE ZE OE UE PE
    static constexpr uint16_t kX87Summary = 0x0080;  // ES, set with any unmasked flag

    static void load(uint32_t mxcsr) { __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr)); }
    static void loadX87Control(uint16_t control) { __asm__ volatile("fldcw %0" : : "m"(control)); }

    // The caller had none: clearing suffices. Otherwise the current environment with the
    // caller's flags put back, so that the register tags of a result already loaded stay.
    void restoreX87Flags() const {
        if (!(x87Status_ & kX87Flags)) {
            __asm__ volatile("fnclex");
            return;
        }
        X87Environment env;
        __asm__ volatile("fnstenv %0" : "=m"(env));
        env.status = static_cast<uint16_t>((env.status & ~(kX87Flags | kX87Summary)) |
                                           (x87Status_ & (kX87Flags | kX87Summary)));
        __asm__ volatile("fldenv %0" : : "m"(env));
    }

    // The 28-byte protected-mode image FNSTENV writes.
    struct X87Environment {
        uint16_t control, unused0;  // 0x00
        uint16_t status, unused1;   // 0x04
        uint16_t tags, unused2;     // 0x08
        uint32_t pointers[4];       // 0x0C: instruction and operand pointers
    };
    static_assert(sizeof(X87Environment) == 28);

    uint32_t mxcsr_;
    uint16_t x87Control_, x87Status_;
};

// Keeps the compiler from moving floating-point work on v across the guard's loads and
// stores of the control words, which it does not see as depending on them.
template <typename T>
inline T pinned(T v) {
    __asm__ volatile("" : "+x"(v));
    return v;
}

// compute(args...) in the fixed environment: the arguments enter after the guard has set it
// and the result leaves before the guard gives the caller's environment back.
template <typename Compute, typename... Args>
inline float inFixedEnvironment(Compute compute, Args... args) {
    const FixedEnvironment environment;
    return pinned(compute(pinned(args)...));
}

}  // namespace calclib

#endif
