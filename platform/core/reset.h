// Every part of the machine registers how it returns to its start state; VdmReset runs them
// all. A part also starts in that state on first use, so a host that never resets is served.
#pragma once

namespace vdm {

class ResetHook {
  public:
    // Lower stages run first (memory before what writes into it).
    ResetHook(int stage, void (*reset)());
};

void resetAll();

}  // namespace vdm
