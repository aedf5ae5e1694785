// DRIVELIB's real-mode interrupt: a DOS request that needs memory below 1 MB, carried out
// through DPMI.
#pragma once

#include <cstdint>

#include "win16.h"

namespace drivelib {

// The register set REALMODEINT hands to DPMI: its real-mode call structure.
using REALMODEREGS = VdmRealModeCall;

// Has DPMI (0300h) carry out the interrupt in real mode with the registers, which then hold
// what it left. False when DPMI refused the request.
bool REALMODEINT(int16_t interrupt, REALMODEREGS* regs);

}  // namespace drivelib
