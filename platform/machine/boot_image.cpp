// What an AT-class PC with a colour adapter holds once its BIOS has booted: the BIOS data
// area, a cleared text screen, and at the top of the ROM the reset jump, the BIOS date and
// the model byte.
#include "machine/boot_image.h"

#include "machine/bios_data_area.h"

namespace vdm {
namespace {

constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
    return uint32_t{segment} * 16 + offset;
}

// A diskette drive (A:), a coprocessor, an 80x25 colour adapter at boot, one serial and
// one parallel port.
constexpr uint16_t kEquipment = 0x0001 | 0x0002 | 2 << 4 | 1 << 9 | 1 << 14;

constexpr unsigned kColumns = 80, kRows = 25;
constexpr uint8_t kBlank[2] = {' ', 0x07};  // light grey on black

BiosDataArea biosDataArea() {
    BiosDataArea area{};
    area.serialPorts[0] = 0x3F8;
    area.parallelPorts[0] = 0x378;
    area.equipment = kEquipment;
    area.baseMemoryKb = 640;
    area.keyboardHead = area.keyboardTail = area.keyboardBufferStart = 0x1E;
    area.keyboardBufferEnd = 0x3E;
    area.videoMode = 3;  // 80x25 colour text
    area.screenColumns = kColumns;
    area.videoPageSize = 0x1000;
    area.cursorShape = 0x0607;
    area.crtControllerPort = 0x3D4;
    area.modeSelect = 0x29;  // text, 80 columns, video on, blink
    area.palette = 0x30;
    area.fixedDisks = 1;  // C:
    for (auto& timeout : area.parallelTimeouts) timeout = 20;
    for (auto& timeout : area.serialTimeouts) timeout = 1;
    area.screenRowsLessOne = kRows - 1;
    area.characterHeight = 16;
    return area;
}

// At F000:FFF0: JMP F000:E05B, then the BIOS date, a zero byte, the model byte FCh (AT)
// and the submodel.
constexpr uint8_t kRomTop[] = {0xEA, 0x5B, 0xE0, 0x00, 0xF0, '0',  '1',  '/',
                               '1',  '0',  '/',  '9',  '2',  0x00, 0xFC, 0x00};
static_assert(sizeof(kRomTop) == 16);

}  // namespace

void writeBootImage(Memory& memory) {
    const BiosDataArea area = biosDataArea();
    memory.write(linear(0x0040, 0), &area, sizeof area);
    for (unsigned cell = 0; cell < kColumns * kRows; ++cell)
        memory.write(linear(0xB800, static_cast<uint16_t>(cell * 2)), kBlank, sizeof kBlank);
    memory.write(linear(0xF000, 0xFFF0), kRomTop, sizeof kRomTop);
}

}  // namespace vdm
