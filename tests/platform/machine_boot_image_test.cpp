/*
 * Compares pieces of the emulated PC's memory with what a booted machine holds there: BIOS data,
 * ROM bytes, text screen and plain memory. Each table row names a linear address and the bytes
 * expected from it, and one loop reads that many back through VdmReadLinear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fresh_machine.h"
#include "vdm.h"

namespace {

// A failed read is reported with its address in hex but does not stop the test; the caller then
// still gets count bytes to compare.
std::vector<uint8_t> readLinear(uint32_t linear, size_t count) {
    std::vector<uint8_t> bytes(count);
    EXPECT_TRUE(VdmReadLinear(linear, bytes.data(), count)) << std::hex << linear;
    return bytes;
}

class BootImageTest : public FreshMachine {};

TEST_F(BootImageTest, HoldsWhatAPcHoldsAfterBoot) {
    struct Case {
        const char* what;
        uint32_t linear;
        // In memory order, so words stand low byte first: {0x23, 0x42} is 4223h, where bits 4-5 =
        // 10b give 80x25 colour, bits 9-11 = 1 one COM port and bits 14-15 = 1 one LPT.
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"COM1 at 3F8h, COM2-COM4 absent", 0x400, {0xF8, 0x03, 0, 0, 0, 0, 0, 0}},
        {"LPT1 at 378h, LPT2-LPT3 absent", 0x408, {0x78, 0x03, 0, 0, 0, 0}},
        {"equipment: diskette, coprocessor, 80x25 colour, one COM, one LPT", 0x410, {0x23, 0x42}},
        {"640 KB of base memory", 0x413, {0x80, 0x02}},
        {"empty keyboard buffer", 0x41A, {0x1E, 0x00, 0x1E, 0x00}},
        {"text mode 3, 80 columns", 0x449, {0x03, 0x50, 0x00}},
        {"colour CRT controller", 0x463, {0xD4, 0x03}},
        {"25 rows", 0x484, {24}},
        {"reset vector: JMP F000:E05B", 0xFFFF0, {0xEA, 0x5B, 0xE0, 0x00, 0xF0}},
        {"BIOS date", 0xFFFF5, {'0', '1', '/', '1', '0', '/', '9', '2'}},
        {"model byte FCh (AT)", 0xFFFFE, {0xFC}},
        {"first cell of the screen: space on light grey", 0xB8000, {0x20, 0x07}},
        {"last cell of the 80x25 screen", 0xB8000 + 2 * (80 * 25 - 1), {0x20, 0x07}},
        {"past the screen", 0xB8000 + 2 * 80 * 25, {0x00, 0x00}},
        {"conventional memory", 0x10000, {0x00, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(readLinear(c.linear, c.bytes.size()), c.bytes) << c.what;
}

}  // namespace
