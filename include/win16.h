/* What the libraries import from the old platform, under the old names: KERNEL calls,
 * DOS and DPMI requests with a register set, byte access through selectors, port I/O.
 * libvdm exports all of it. */
#ifndef WIN16_H
#define WIN16_H

#include "vbtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VDM_CARRY 0x0001u

/* The registers of one software interrupt request. Segment registers hold selectors.
 * A far address into the caller's own memory (a file name, a DPMI call structure, the
 * task's transfer area) travels as a host pointer beside the register pair that held it. */
typedef struct VdmRegisters {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    uint16_t ds, es;
    uint16_t flags; /* VDM_CARRY after the request: it failed */
    const void* ds_dx;
    void* es_di;
    void* es_bx;
} VdmRegisters;

/* KERNEL */
VB_VISIBLE void DOS3CALL(VdmRegisters* regs);         /* INT 21h */
VB_VISIBLE uint32_t GLOBALDOSALLOC(uint32_t bytes);   /* segment << 16 | selector, 0 if none */
VB_VISIBLE uint16_t GLOBALDOSFREE(uint16_t selector); /* 0 on success */
VB_VISIBLE uint16_t FREESELECTOR(uint16_t selector);  /* 0 on success, else the selector */
VB_VISIBLE uint16_t SETERRORMODE(uint16_t mode);      /* the calling task's; returns the old */

/* Software interrupts */
VB_VISIBLE void INT2F(VdmRegisters* regs); /* multiplex */
VB_VISIBLE void INT31(VdmRegisters* regs); /* DPMI */

/* A byte run at selector:offset. Refused (returns 0, copies nothing, counts a fault) when
 * the selector is not held or the run passes its limit; 1 otherwise. */
VB_VISIBLE int VdmFarRead(uint16_t selector, uint16_t offset, void* bytes, uint16_t count);
VB_VISIBLE int VdmFarWrite(uint16_t selector, uint16_t offset, const void* bytes, uint16_t count);

/* The processor's byte-wide IN and OUT. */
VB_VISIBLE uint8_t VdmPortIn(uint16_t port);
VB_VISIBLE void VdmPortOut(uint16_t port, uint8_t value);

#ifdef __cplusplus
}
#endif

#endif
