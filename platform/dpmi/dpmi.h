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

// What 0002h holds as a part of the machine (its selectors come from the one descriptor
// table): the switch that fails its next request (VdmFailNextSegmentToDescriptor).
class SegmentSelectors {
  public:
    static SegmentSelectors& instance() {
        static constinit SegmentSelectors selectors;
        return selectors;
    }
    void failNext() { failNext_.arm(); }
    bool failsThisRequest() { return failNext_.take(); }
    void reset() { failNext_.reset(); }  // no request failed

  private:
    constexpr SegmentSelectors() = default;
    FailNext failNext_;
};

}  // namespace vdm
