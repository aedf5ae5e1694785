// DRIVELIB: the DOS version, disk space, file existence and volume serial number, each a
// thin layer over DOS requests made through KERNEL and DPMI.
#pragma once

#include "vbtypes.h"
#include "win16.h"
#include "win16_requests.h"

VB_EXPORT VbInteger VB_CALL DOSVERSION(void);
VB_EXPORT VbLong VB_CALL DISKSERIAL(VbInteger drive);
VB_EXPORT VbLong VB_CALL DISKFREE(VbInteger drive);
VB_EXPORT VbLong VB_CALL DISKSIZE(VbInteger drive);
VB_EXPORT VbInteger VB_CALL EXIST(const char* name);

namespace drivelib {

// The register set REALMODEINT hands to DPMI: its real-mode call structure.
using REALMODEREGS = VdmRealModeCall;

// Has DPMI (0300h) carry out the interrupt in real mode with the registers, which then hold
// what it left. False when DPMI refused the request.
bool REALMODEINT(int16_t interrupt, REALMODEREGS* regs);

enum class ClusterCount { Free, Total };
// DISKFREE and DISKSIZE: bytes in the drive's free or total clusters, or -1.
int32_t diskBytes(int16_t drive, ClusterCount which);

}  // namespace drivelib
