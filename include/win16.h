/* What the libraries import from Windows under its own names: KERNEL calls,
 * DOS and DPMI requests with a register set, byte access through selectors, port I/O.
 * libvdm exports all of it. */
#ifndef WIN16_H
#define WIN16_H

#include <stddef.h>

#include "vbtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VDM_CARRY 0x0001u

/* DOS directory entry attributes, as find first takes them in CX and leaves them in the
 * transfer area. */
#define VDM_ATTRIBUTE_READ_ONLY 0x01u
#define VDM_ATTRIBUTE_HIDDEN 0x02u
#define VDM_ATTRIBUTE_SYSTEM 0x04u
#define VDM_ATTRIBUTE_VOLUME_LABEL 0x08u
#define VDM_ATTRIBUTE_DIRECTORY 0x10u
#define VDM_ATTRIBUTE_ARCHIVE 0x20u
/* The attributes a search honours: entries with these bits are found only when asked for
 * (read-only and archive entries are found whatever is asked). */
#define VDM_SEARCH_ATTRIBUTES                                                   \
    (VDM_ATTRIBUTE_HIDDEN | VDM_ATTRIBUTE_SYSTEM | VDM_ATTRIBUTE_VOLUME_LABEL | \
     VDM_ATTRIBUTE_DIRECTORY)

/* SETERRORMODE bits, Windows' SEM_ values. */
#define VDM_SEM_FAILCRITICALERRORS 0x0001u /* critical errors fail at once, without the handler */
#define VDM_SEM_NOOPENFILEERRORBOX 0x8000u /* a file not found shows no message box */

/* The registers of one software interrupt request. Segment registers hold selectors.
 * A far address into the caller's own memory (a file name, a DPMI call structure, the
 * task's transfer area) travels as a host pointer beside the register pair that held it.
 * win16_requests.h builds the set each request starts with. */
typedef struct VdmRegisters {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    uint16_t ds, es;
    uint16_t flags; /* VDM_CARRY after the request: it failed */
    const void* ds_dx;
    void* es_di;
    void* es_bx;
} VdmRegisters;

/* ---- DOS and DPMI structures, byte for byte as DOS and DPMI lay them out. */
#ifdef __cplusplus
#define VDM_LAYOUT(condition) static_assert(condition, #condition)
#else
#define VDM_LAYOUT(condition) _Static_assert(condition, #condition)
#endif

#pragma pack(push, 1)

/* The task's disk transfer area as find first (4Eh) and find next (4Fh) fill it. */
typedef struct VdmDiskTransferArea {
    uint8_t reserved[0x15]; /* 00h: DOS's own record of the search, read by find next */
    uint8_t attribute;      /* 15h: of the entry found */
    uint16_t time;          /* 16h: hours << 11 | minutes << 5 | seconds / 2 */
    uint16_t date;          /* 18h: (year - 1980) << 9 | month << 5 | day */
    uint32_t size;          /* 1Ah */
    char name[13];          /* 1Eh: NAME.EXT, NUL-terminated */
} VdmDiskTransferArea;

/* DPMI's real-mode call structure (function 0300h): the registers a real-mode interrupt
 * starts with and, on return, the registers it left. SS:SP 0 lets the host supply the stack. */
typedef struct VdmRealModeCall {
    uint32_t edi;      /* 00h */
    uint32_t esi;      /* 04h */
    uint32_t ebp;      /* 08h */
    uint32_t reserved; /* 0Ch */
    uint32_t ebx;      /* 10h */
    uint32_t edx;      /* 14h */
    uint32_t ecx;      /* 18h */
    uint32_t eax;      /* 1Ch */
    uint16_t flags;    /* 20h: VDM_CARRY after the interrupt: it failed */
    uint16_t es;       /* 22h: real-mode segments from here on */
    uint16_t ds;       /* 24h */
    uint16_t fs;       /* 26h */
    uint16_t gs;       /* 28h */
    uint16_t ip;       /* 2Ah */
    uint16_t cs;       /* 2Ch */
    uint16_t sp;       /* 2Eh */
    uint16_t ss;       /* 30h */
} VdmRealModeCall;

#pragma pack(pop)

VDM_LAYOUT(offsetof(VdmDiskTransferArea, attribute) == 0x15);
VDM_LAYOUT(offsetof(VdmDiskTransferArea, time) == 0x16);
VDM_LAYOUT(offsetof(VdmDiskTransferArea, date) == 0x18);
VDM_LAYOUT(offsetof(VdmDiskTransferArea, size) == 0x1A);
VDM_LAYOUT(offsetof(VdmDiskTransferArea, name) == 0x1E);
VDM_LAYOUT(sizeof(VdmDiskTransferArea) == 0x2B);

VDM_LAYOUT(offsetof(VdmRealModeCall, esi) == 0x04);
VDM_LAYOUT(offsetof(VdmRealModeCall, ebp) == 0x08);
VDM_LAYOUT(offsetof(VdmRealModeCall, reserved) == 0x0C);
VDM_LAYOUT(offsetof(VdmRealModeCall, ebx) == 0x10);
VDM_LAYOUT(offsetof(VdmRealModeCall, edx) == 0x14);
VDM_LAYOUT(offsetof(VdmRealModeCall, ecx) == 0x18);
VDM_LAYOUT(offsetof(VdmRealModeCall, eax) == 0x1C);
VDM_LAYOUT(offsetof(VdmRealModeCall, flags) == 0x20);
VDM_LAYOUT(offsetof(VdmRealModeCall, es) == 0x22);
VDM_LAYOUT(offsetof(VdmRealModeCall, ds) == 0x24);
VDM_LAYOUT(offsetof(VdmRealModeCall, fs) == 0x26);
VDM_LAYOUT(offsetof(VdmRealModeCall, gs) == 0x28);
VDM_LAYOUT(offsetof(VdmRealModeCall, ip) == 0x2A);
VDM_LAYOUT(offsetof(VdmRealModeCall, cs) == 0x2C);
VDM_LAYOUT(offsetof(VdmRealModeCall, sp) == 0x2E);
VDM_LAYOUT(offsetof(VdmRealModeCall, ss) == 0x30);
VDM_LAYOUT(sizeof(VdmRealModeCall) == 0x32);

/* DOS3CALL, INT2F and INT31 ignore a null register set: the request returns without effect. */

/* KERNEL */
VB_VISIBLE void VB_CALL DOS3CALL(VdmRegisters* regs); /* INT 21h */
VB_VISIBLE uint32_t VB_CALL
GLOBALDOSALLOC(uint32_t bytes); /* segment << 16 | selector, 0 if none */
VB_VISIBLE uint16_t VB_CALL GLOBALDOSFREE(uint16_t selector); /* 0 on success */
VB_VISIBLE uint16_t VB_CALL FREESELECTOR(uint16_t selector);  /* 0 on success, else the selector */
VB_VISIBLE uint16_t VB_CALL SETERRORMODE(uint16_t mode); /* the calling task's; returns the old */

/* Software interrupts */
VB_VISIBLE void VB_CALL INT2F(VdmRegisters* regs); /* multiplex */
VB_VISIBLE void VB_CALL INT31(VdmRegisters* regs); /* DPMI */

/* A byte run at selector:offset. Refused (returns 0, copies nothing, counts a fault) when
 * the selector is not held or the run passes its limit; 1 otherwise. */
VB_VISIBLE int VB_CALL VdmFarRead(uint16_t selector, uint16_t offset, void* bytes, uint16_t count);
VB_VISIBLE int VB_CALL VdmFarWrite(uint16_t selector, uint16_t offset, const void* bytes,
                                   uint16_t count);

/* The processor's byte-wide IN and OUT. */
VB_VISIBLE uint8_t VB_CALL VdmPortIn(uint16_t port);
VB_VISIBLE void VB_CALL VdmPortOut(uint16_t port, uint8_t value);

/* One call of the calling task that makes several requests relying on the task's state (its
 * transfer area, search and error mode), from begin to end: a VdmReset beside it leaves that
 * state as the call began with it (see VdmReset). Pairs nest; an end without a begin does
 * nothing. */
VB_VISIBLE void VB_CALL VdmBeginTaskCall(void);
VB_VISIBLE void VB_CALL VdmEndTaskCall(void);

#ifdef __cplusplus
}
#endif

#endif
