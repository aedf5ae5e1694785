// A request's far addresses turned into memory, the one place that knows how the processor
// mode reads them. In protected mode a far address into the caller's own memory (a name,
// DPMI's call structure, the transfer area handed back) travels as a host pointer beside
// its register pair, and one into emulated memory is selector:offset. In real mode the
// caller has no memory of its own here: every far address is segment:offset into emulated
// memory, wrapping within the segment as the processor does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16.h"

namespace vdm::dos {

enum class Mode { Protected, Real };

// The register pairs a far address travels in.
enum class FarPair { DsDx, EsBx, EsDi };

// Two words, passed by value: a request that reaches none of its far addresses stores none.
class FarAddresses {
  public:
    FarAddresses(VdmRegisters& regs, Mode mode) : regs_(regs), mode_(mode) {}

    // Whether a request can reach the caller's own memory at all: in protected mode only.
    bool reachCaller() const { return mode_ == Mode::Protected; }

    // A NUL-terminated name in the caller's memory; null in real mode or when none is given.
    const char* name(FarPair pair) const;
    // A structure in the caller's memory to read and fill (ES:BX, ES:DI); null as for name.
    template <typename T>
    T* structure(FarPair pair) const {
        return static_cast<T*>(callerBuffer(pair));
    }
    // Copies count bytes to emulated memory at the pair. False, with nothing written, when the
    // selector is not held or the run passes its limit.
    bool write(FarPair pair, const void* bytes, size_t count) const;
    // Answers a far address into the caller's memory in the pair: the registers hold 0, the
    // host pointer travels beside them.
    void answer(FarPair pair, void* memory) const;

  private:
    void* callerBuffer(FarPair pair) const;
    uint16_t& segmentRegister(FarPair pair) const;
    uint32_t& offsetRegister(FarPair pair) const;

    VdmRegisters& regs_;
    Mode mode_;
};

}  // namespace vdm::dos
