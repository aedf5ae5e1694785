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

/* ---- The emulated PC's processor, DPMI and I/O ports */

/* Protected mode at start. Nonzero: INT 2Fh function 1686h answers as in real mode (AX
 * left as it came), so that no DPMI selector is asked for. */
VB_VISIBLE void VdmSetRealMode(int real);

/* The next DPMI function 0002h (segment to descriptor) request fails with carry set and
 * AX = 8011h, as when the descriptor table is full; the one after it is served again. */
VB_VISIBLE void VdmFailNextSegmentToDescriptor(void);

/* A device on the I/O port bus, as the host sees it. Either callback may be null: a null
 * in answers FFh, like an unconnected port, and a null out ignores the write. The bus
 * calls them from whichever thread does the port access, several at once; they must not
 * call back into the port bus (attach, port access) or VdmReset. */
typedef struct VdmPortDevice {
    void* context;
    uint8_t (*in)(void* context, uint16_t port);
    void (*out)(void* context, uint16_t port, uint8_t value);
} VdmPortDevice;

/* Connects ports first to last (inclusive) to a copy of the device, in place of what
 * answered there (the CMOS clock at 70h-71h, the parallel port at 378h-37Ah, the serial
 * port's scratch register at 3FFh, or nothing). 0 when last < first or device is null;
 * VdmReset disconnects it again. */
VB_VISIBLE int VdmAttachPorts(uint16_t first, uint16_t last, const VdmPortDevice* device);

#ifdef __cplusplus
}
#endif

#endif
