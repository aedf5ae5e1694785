// The DPMI functions the libraries use, each in a file of its own; INT31 dispatches by AX.
#pragma once

#include <cstdint>

#include "core/fail_next.h"
#include "core/registers.h"
#include "win16.h"
#include "win16_requests.h"

namespace vdm {

// The codes DPMI leaves in AX with the carry flag set.
enum class DpmiError : uint16_t {
    kUnsupportedFunction = 0x8001,
    kDescriptorUnavailable = 0x8011,
    kInvalidValue = 0x8021,
};

void segmentToDescriptor(VdmRegisters& regs);        // 0002h
void simulateRealModeInterrupt(VdmRegisters& regs);  // 0300h

// The selectors 0002h hands out, as a part of the machine: each of its own, from the one
// descriptor table, unless the host failed the next request (VdmFailNextSegmentToDescriptor).
class SegmentSelectors {
  public:
    static SegmentSelectors& instance() {
        static constinit SegmentSelectors selectors;
        return selectors;
    }
    uint16_t allocate(uint32_t base);  // 0 when refused
    void failNext() { failNext_.arm(); }
    void reset() { failNext_.reset(); }  // no request failed

  private:
    constexpr SegmentSelectors() = default;
    FailNext failNext_;
};

}  // namespace vdm
