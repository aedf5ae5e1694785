// The processor mode that the multiplex interrupt (INT 2Fh) reports.
#pragma once

namespace vdm {

void resetCpuMode();  // protected mode

}  // namespace vdm
