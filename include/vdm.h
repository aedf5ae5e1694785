/* The host-facing half of libvdm: set the emulated machine up, look into it, and put it
 * back into its start state. Plain C so that any host or foreign-function interface can
 * drive it. The platform is one per process. */
#ifndef VDM_H
#define VDM_H

#include <stddef.h>

#include "vbhost.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The whole machine back to its start state: memory, selectors, ports, drives, searches,
 * error modes, failure switches. */
VB_VISIBLE void VdmReset(void);

/* ---- Real-mode memory: linear 0 to VDM_MEMORY_SIZE - 1 (FFFF:FFFF is the last byte). */
#define VDM_MEMORY_SIZE 0x10FFF0u

/* Copy count bytes from or to linear address; 0 (and nothing copied) when the run leaves
 * the emulated memory. */
VB_VISIBLE int VdmReadLinear(uint32_t linear, void* bytes, size_t count);
VB_VISIBLE int VdmWriteLinear(uint32_t linear, const void* bytes, size_t count);

/* ---- Descriptor table */
VB_VISIBLE unsigned VdmSelectorsHeld(void);
/* Accesses refused because the selector was 0, freed, never given out or its limit passed. */
VB_VISIBLE unsigned long VdmSelectorFaults(void);

#ifdef __cplusplus
}
#endif

#endif
