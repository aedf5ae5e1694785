// The floating-point environment every CALCLIB export computes in, whatever the caller set:
// x87 with 64-bit precision, round to nearest and every exception masked; SSE with round to
// nearest, every exception masked and no flush-to-zero or denormals-are-zero. Each guard reads
// its unit's control word first and loads only what differs, and on leaving gives the caller
// its control word and exception flags back exactly, so no flag of CALCLIB's own work leaks.
// The caller's flags stay set meanwhile: they change no result, and with every exception
// masked none of them traps.
#pragma once

#include <cstdint>

#include "floating_point_control.h"

namespace calclib {

// The SSE unit, where the fast paths compute.
class FixedSse {
  public:
    FixedSse() {
        vb::storeSseControl(caller_);
        if ((caller_ & ~vb::kSseFlags) != vb::kSseControl)
            vb::loadSseControl(vb::fixedSseControl(caller_));
    }
    // Loading the caller's word back costs less than reading it to see whether it changed.
    ~FixedSse() {
        if (restore_) vb::loadSseControl(caller_);
    }
    FixedSse(const FixedSse&) = delete;
    FixedSse& operator=(const FixedSse&) = delete;

    // Says that the work since the guard raised no flag but inexact. A caller with the
    // default control and that flag set (the usual one) then still has its own word.
    void raisedInexactOnly() {
        if ((caller_ & ~vb::kSseFlags) == vb::kSseControl && (caller_ & kInexact)) restore_ = false;
    }

  private:
    static constexpr uint32_t kInexact = 0x0020;  // PE

    uint32_t caller_;
    bool restore_ = true;
};

// The x87 unit, where the extended computations run.
class FixedX87 {
  public:
    FixedX87() {
        vb::storeX87Control(control_);
        __asm__ volatile("fnstsw %0" : "=m"(status_));
        if (control_ != vb::kX87Control) vb::loadX87Control(vb::kX87Control);
    }
    ~FixedX87() {
        uint16_t status;
        __asm__ volatile("fnstsw %0" : "=m"(status));
        if ((status ^ status_) & kFlags) restoreFlags();
        if (control_ != vb::kX87Control) vb::loadX87Control(control_);
    }
    FixedX87(const FixedX87&) = delete;
    FixedX87& operator=(const FixedX87&) = delete;

  private:
    static constexpr uint16_t kFlags = 0x003F;    // status word: IE DE ZE OE UE PE
    static constexpr uint16_t kSummary = 0x0080;  // ES, set with any unmasked flag

    // The caller had none: clearing suffices. Otherwise the current environment with the
    // caller's flags put back, so that the register tags of a result already loaded stay.
    void restoreFlags() const {
        if (!(status_ & kFlags)) {
            __asm__ volatile("fnclex");
            return;
        }
        Image env;
        __asm__ volatile("fnstenv %0" : "=m"(env));
        env.status = static_cast<uint16_t>((env.status & ~(kFlags | kSummary)) |
                                           (status_ & (kFlags | kSummary)));
        __asm__ volatile("fldenv %0" : : "m"(env));
    }

    // The 28-byte protected-mode image FNSTENV writes.
    struct Image {
        uint16_t control, unused0;  // 0x00
        uint16_t status, unused1;   // 0x04
        uint16_t tags, unused2;     // 0x08
        uint32_t pointers[4];       // 0x0C: instruction and operand pointers
    };
    static_assert(sizeof(Image) == 28);

    uint16_t control_, status_;
};

// Keeps the compiler from moving floating-point work on v across the guards' loads and
// stores of the control words, which it does not see as depending on them.
template <typename T>
inline T pinned(T v) {
    __asm__ volatile("" : "+x"(v));
    return v;
}

// compute(args...) in the fixed environment of both units: the arguments enter after the
// guards have set it and the result leaves before they give the caller's back.
template <typename Compute, typename... Args>
inline float inFixedEnvironment(Compute compute, Args... args) {
    const FixedSse sse;
    const FixedX87 x87;
    return pinned(compute(pinned(args)...));
}

}  // namespace calclib
