/* The host-facing half of libvdm: set the emulated machine up, look into it, and put it
 * back into its start state. Plain C so that any host or foreign-function interface can
 * drive it. The platform is one per process. Its functions use the export macro's calling
 * convention (VB_CALL: __stdcall on 32-bit Windows, so that a Declare can call them); the
 * callbacks a host hands in (port devices, the critical-error handler) use C's. */
#ifndef VDM_H
#define VDM_H

#include <stddef.h>

#include "vbhost.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The whole machine back to its start state: memory, selectors, ports, drives, searches,
 * kept folder listings, error modes, failure switches.
 * It may run while other threads call the libraries or the platform. A call that overlaps
 * it may find the machine before or after it, or parts of each: its accesses may be refused
 * (and counted as selector faults) and its answer may be that of a failed request. No call
 * crashes, and none reaches memory through a selector another call was given after the
 * reset: a selector held when the reset runs serves no access from then on, does not count
 * as held, and is freed by its holder's release. Once every overlapping call has returned,
 * no selector and no DOS block taken by a library call is held. A host's own port device
 * callbacks must not call VdmReset.
 * A call in flight keeps its task's state through a reset: each task's transfer area,
 * search and error mode go back to their start at the task's first touch of them after the
 * reset outside a call, never in the middle of one. A call is one platform request, or a
 * library's run of requests between VdmBeginTaskCall and VdmEndTaskCall (win16.h), as
 * EXIST's transfer area, error mode 8001h and search are: EXIST never prompts, however the
 * resets fall. */
VB_VISIBLE void VB_CALL VdmReset(void);

/* ---- Real-mode memory: linear 0 to VDM_MEMORY_SIZE - 1 (FFFF:FFFF is the last byte). */
#define VDM_MEMORY_SIZE 0x10FFF0u

/* Copy count bytes from or to linear address; 0 (and nothing copied) when the run leaves
 * the emulated memory. */
VB_VISIBLE int VB_CALL VdmReadLinear(uint32_t linear, void* bytes, size_t count);
VB_VISIBLE int VB_CALL VdmWriteLinear(uint32_t linear, const void* bytes, size_t count);

/* ---- Descriptor table */
VB_VISIBLE unsigned VB_CALL VdmSelectorsHeld(void);
/* Accesses refused because the selector was 0, freed, never given out or its limit passed. */
VB_VISIBLE unsigned long VB_CALL VdmSelectorFaults(void);

/* ---- The emulated PC's processor, DPMI and I/O ports */

/* Protected mode at start. Nonzero: INT 2Fh function 1686h answers as in real mode (AX
 * left as it came), so that no DPMI selector is asked for. */
VB_VISIBLE void VB_CALL VdmSetRealMode(int real);

/* The next DPMI function 0002h (segment to descriptor) request fails with carry set and
 * AX = 8011h, as when the descriptor table is full; the one after it is served again. */
VB_VISIBLE void VB_CALL VdmFailNextSegmentToDescriptor(void);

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
VB_VISIBLE int VB_CALL VdmAttachPorts(uint16_t first, uint16_t last, const VdmPortDevice* device);

/* ---- DOS over host folders. A drive letter is 'A' to 'Z' in either case. The drives are
 * taken at the first DOS use after loading or VdmReset.
 * On Windows they are Windows' own: every drive letter Windows has, each at its root, seen as
 * Windows' own path functions see it (a 32-bit process's redirection included), and held by
 * no handle. The current drive and each drive's current folder are the process's own, read at
 * each request, so a change of the process's current folder counts from the next request;
 * setting them through the DOS sets the process's. A removable drive without its medium is
 * not ready. A: is a floppy drive with no disk where Windows has no A:.
 * Elsewhere C: is the host's current folder and the current drive, A: is a floppy drive with
 * no disk in it, and every other letter names no drive. */

/* Maps the letter to the existing host folder at path, in place of what the letter named,
 * with its current folder at the root and the folder's real size; the label and serial are
 * those of the folder's volume on Windows, and elsewhere no label and a serial derived from
 * the folder. The folder is held open while mapped (on Windows it cannot be renamed or
 * removed meanwhile), and links inside it are neither listed nor followed.
 * The path is in the process's ANSI code page on Windows (as with every Windows ...A
 * function), the host's bytes elsewhere.
 * 1 on success; 0 (nothing changed) when the letter is invalid, there is no folder at path or
 * the path does not fit the code page. */
VB_VISIBLE int VB_CALL VdmMapDrive(char letter, const char* path);
/* UTF-16 code units: wchar_t on Windows. */
#ifdef _WIN32
typedef wchar_t VdmWideChar;
#else
typedef uint16_t VdmWideChar;
#endif
/* VdmMapDrive with the path in UTF-16, for hosts that hold any other text (0 for a lone
 * surrogate outside Windows). */
VB_VISIBLE int VB_CALL VdmMapDriveW(char letter, const VdmWideChar* path);
/* What get version (30h) reports; 6.22 at start. Parts above 255 are refused. */
VB_VISIBLE void VB_CALL VdmSetDosVersion(unsigned major, unsigned minor);
/* The drive's volume label (up to 11 characters, stored in upper case), in place of the
 * volume's own; NULL removes it.
 * 0 when the letter names no drive or the label does not fit. */
VB_VISIBLE int VB_CALL VdmSetVolumeLabel(char letter, const char* label);
/* Replaces the serial number of the host volume. 0 when no such drive. */
VB_VISIBLE int VB_CALL VdmSetVolumeSerial(char letter, uint32_t serial);
/* Fixed DOS geometry instead of the host folder's real size. 0 when no such drive, a zero
 * sector size or cluster size, or free above total. */
VB_VISIBLE int VB_CALL VdmSetDriveGeometry(char letter, uint16_t bytes_per_sector,
                                           uint16_t sectors_per_cluster, uint16_t total_clusters,
                                           uint16_t free_clusters);
/* A drive with a folder made not ready (a disk taken out) or ready again. 0 when the letter
 * names no drive, or asks a drive without a folder (the empty floppy) to be ready. */
VB_VISIBLE int VB_CALL VdmSetDriveNotReady(char letter, int not_ready);
/* The current drive, as an upper-case letter; setting it is refused (0) for an invalid one.
 * On Windows, setting one of Windows' own drives makes it the process's current drive (at the
 * folder Windows keeps for it); a mapped drive stays current until the process's current
 * folder changes. */
VB_VISIBLE char VB_CALL VdmCurrentDrive(void);
VB_VISIBLE int VB_CALL VdmSetCurrentDrive(char letter);

/* The DOS keeps listings of the host folders it has read, shared by every task and thread:
 * the most recently used, up to VDM_KEPT_FOLDERS folders and VDM_KEPT_LISTING_BYTES bytes in
 * all (the one used last is kept whatever its size); VdmReset lets them all go. When a kept
 * listing answers and when a folder is listed afresh: the README's "When a kept listing
 * answers". Between requests a task holds only its transfer area and search, at most
 * VDM_TASK_BYTES bytes and 11 more for each folder on its search's path. */
#define VDM_KEPT_FOLDERS 64
#define VDM_KEPT_LISTING_BYTES (64u * 1024 * 1024)
#define VDM_TASK_BYTES 256

/* DOS requests made so far (INT 21h, from DOS3CALL and from real mode), by AH. */
VB_VISIBLE unsigned long VB_CALL VdmDosRequests(unsigned function);

/* ---- KERNEL */
/* The calling task's error mode (SETERRORMODE); 0 at start. */
VB_VISIBLE unsigned VB_CALL VdmTaskErrorMode(void);

/* How a request that meets a drive that is not ready goes on, as DOS's critical-error
 * handler answers. */
#define VDM_CRITICAL_RETRY 1
#define VDM_CRITICAL_FAIL 3
/* Called on the requesting thread with the drive's letter, unless the task's error mode
 * fails critical errors (bit 0, as 8001h does); any answer but VDM_CRITICAL_RETRY fails the
 * request (error 53h). As on DOS, a handler that keeps answering retry is asked again. */
typedef int (*VdmCriticalErrorHandler)(char letter, void* context);
/* NULL puts back the default handler, which answers VDM_CRITICAL_FAIL. */
VB_VISIBLE void VB_CALL VdmSetCriticalErrorHandler(VdmCriticalErrorHandler handler, void* context);

/* The next GLOBALDOSALLOC answers 0. */
VB_VISIBLE void VB_CALL VdmFailNextDosAlloc(void);
/* GLOBALDOSALLOC requests made so far, and blocks held now. */
VB_VISIBLE unsigned long VB_CALL VdmDosAllocRequests(void);
VB_VISIBLE unsigned VB_CALL VdmDosBlocksHeld(void);

#ifdef __cplusplus
}
#endif

#endif
