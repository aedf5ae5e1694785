// The BIOS data area at 0040:0000, as far as a PC/AT BIOS fills it in at boot.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace vdm {

static_assert(std::endian::native == std::endian::little, "the layout is copied as it stands");

#pragma pack(push, 1)
struct BiosDataArea {
    uint16_t serialPorts[4];       // 00h: COM1-COM4 base ports, 0 = absent
    uint16_t parallelPorts[3];     // 08h: LPT1-LPT3 base ports
    uint16_t extendedDataSegment;  // 0Eh: 0 = no extended BIOS data area
    uint16_t equipment;            // 10h: equipment word (INT 11h)
    uint8_t postFlag;              // 12h
    uint16_t baseMemoryKb;         // 13h: conventional memory in KB (INT 12h)
    uint8_t reserved15[2];         // 15h
    uint8_t keyboardFlags[2];      // 17h: shift states
    uint8_t altKeypadEntry;        // 19h
    uint16_t keyboardHead;         // 1Ah: offsets into segment 40h
    uint16_t keyboardTail;         // 1Ch
    uint8_t keyboardBuffer[32];    // 1Eh
    uint8_t disketteState[11];     // 3Eh: recalibrate, motor, timeout, status, controller
    uint8_t videoMode;             // 49h
    uint16_t screenColumns;        // 4Ah
    uint16_t videoPageSize;        // 4Ch: bytes
    uint16_t videoPageOffset;      // 4Eh
    uint16_t cursorPositions[8];   // 50h: row << 8 | column, one per page
    uint16_t cursorShape;          // 60h: start line << 8 | end line
    uint8_t activePage;            // 62h
    uint16_t crtControllerPort;    // 63h
    uint8_t modeSelect;            // 65h: the CGA mode register's last value
    uint8_t palette;               // 66h
    uint8_t reserved67[5];         // 67h
    uint32_t timerTicks;           // 6Ch: since midnight, 18.2 a second
    uint8_t timerOverflow;         // 70h
    uint8_t breakFlag;             // 71h
    uint16_t resetFlag;            // 72h
    uint8_t fixedDiskStatus;       // 74h
    uint8_t fixedDisks;            // 75h
    uint8_t reserved76[2];         // 76h
    uint8_t parallelTimeouts[4];   // 78h
    uint8_t serialTimeouts[4];     // 7Ch
    uint16_t keyboardBufferStart;  // 80h
    uint16_t keyboardBufferEnd;    // 82h
    uint8_t screenRowsLessOne;     // 84h
    uint16_t characterHeight;      // 85h: scan lines
};
#pragma pack(pop)

static_assert(offsetof(BiosDataArea, serialPorts) == 0x00);
static_assert(offsetof(BiosDataArea, parallelPorts) == 0x08);
static_assert(offsetof(BiosDataArea, extendedDataSegment) == 0x0E);
static_assert(offsetof(BiosDataArea, equipment) == 0x10);
static_assert(offsetof(BiosDataArea, postFlag) == 0x12);
static_assert(offsetof(BiosDataArea, baseMemoryKb) == 0x13);
static_assert(offsetof(BiosDataArea, reserved15) == 0x15);
static_assert(offsetof(BiosDataArea, keyboardFlags) == 0x17);
static_assert(offsetof(BiosDataArea, altKeypadEntry) == 0x19);
static_assert(offsetof(BiosDataArea, keyboardHead) == 0x1A);
static_assert(offsetof(BiosDataArea, keyboardTail) == 0x1C);
static_assert(offsetof(BiosDataArea, keyboardBuffer) == 0x1E);
static_assert(offsetof(BiosDataArea, disketteState) == 0x3E);
static_assert(offsetof(BiosDataArea, videoMode) == 0x49);
static_assert(offsetof(BiosDataArea, screenColumns) == 0x4A);
static_assert(offsetof(BiosDataArea, videoPageSize) == 0x4C);
static_assert(offsetof(BiosDataArea, videoPageOffset) == 0x4E);
static_assert(offsetof(BiosDataArea, cursorPositions) == 0x50);
static_assert(offsetof(BiosDataArea, cursorShape) == 0x60);
static_assert(offsetof(BiosDataArea, activePage) == 0x62);
static_assert(offsetof(BiosDataArea, crtControllerPort) == 0x63);
static_assert(offsetof(BiosDataArea, modeSelect) == 0x65);
static_assert(offsetof(BiosDataArea, palette) == 0x66);
static_assert(offsetof(BiosDataArea, reserved67) == 0x67);
static_assert(offsetof(BiosDataArea, timerTicks) == 0x6C);
static_assert(offsetof(BiosDataArea, timerOverflow) == 0x70);
static_assert(offsetof(BiosDataArea, breakFlag) == 0x71);
static_assert(offsetof(BiosDataArea, resetFlag) == 0x72);
static_assert(offsetof(BiosDataArea, fixedDiskStatus) == 0x74);
static_assert(offsetof(BiosDataArea, fixedDisks) == 0x75);
static_assert(offsetof(BiosDataArea, reserved76) == 0x76);
static_assert(offsetof(BiosDataArea, parallelTimeouts) == 0x78);
static_assert(offsetof(BiosDataArea, serialTimeouts) == 0x7C);
static_assert(offsetof(BiosDataArea, keyboardBufferStart) == 0x80);
static_assert(offsetof(BiosDataArea, keyboardBufferEnd) == 0x82);
static_assert(offsetof(BiosDataArea, screenRowsLessOne) == 0x84);
static_assert(offsetof(BiosDataArea, characterHeight) == 0x85);
static_assert(sizeof(BiosDataArea) == 0x87);

}  // namespace vdm
