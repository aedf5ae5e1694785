/*
 * Reads the CMOS chip through its two ports: an index written to 70h selects a register, and 71h
 * reads or writes it. One test covers status registers and RAM, the other compares the clock
 * registers, decoded from BCD, with the host's local time.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

// The index stays selected afterwards, so a write to 71h following this call goes to the same
// register.
uint8_t cmos(uint8_t index) {
    VdmPortOut(0x70, index);
    return VdmPortIn(0x71);
}

bool isBcd(uint8_t byte) {
    return (byte >> 4) < 10 && (byte & 0xF) < 10;
}
// Each nibble is one decimal digit: 59h gives 5 * 10 + 9 = 59. Meaningful only for bytes that pass
// isBcd.
int fromBcd(uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0xF);
}

class CmosClockTest : public FreshMachine {};

TEST_F(CmosClockTest, StatusRegistersAndRam) {
    struct Case {
        uint8_t index, value;
    } status[] = {{0x0A, 0x26}, {0x0B, 0x02}, {0x0C, 0x00}, {0x0D, 0x80}};
    for (const auto& c : status) {
        EXPECT_EQ(cmos(c.index), c.value) << std::hex << int{c.index};
        VdmPortOut(0x71, 0x5A);
        EXPECT_EQ(cmos(c.index), c.value) << "status is not writable";
    }
    EXPECT_EQ(cmos(0x40), 0x00);
    VdmPortOut(0x71, 0x5A);
    EXPECT_EQ(cmos(0x40), 0x5A) << "RAM keeps what was written";
    // C0h without bit 7 is 40h, the RAM byte just written.
    EXPECT_EQ(cmos(0xC0), 0x5A) << "bit 7 of the index masks the NMI, it selects nothing";
    EXPECT_EQ(VdmPortIn(0x70), 0xFF) << "the index port is write-only";
}

// The clock registers follow the host's local time; a read straddling a second is retried.
TEST_F(CmosClockTest, AgreesWithTheHostsTime) {
    // Seconds, minutes, hours, weekday, day, month, year within the century, and century; the
    // checks below use these positions.
    const uint8_t registers[] = {0x00, 0x02, 0x04, 0x06, 0x07, 0x08, 0x09, 0x32};
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        uint8_t bytes[std::size(registers)];
        for (size_t i = 0; i < std::size(registers); ++i) bytes[i] = cmos(registers[i]);
        const std::time_t after = std::time(nullptr);
        // With both times equal, all the registers were read within one second and can be compared
        // exactly.
        if (before != after) continue;

        for (uint8_t byte : bytes) ASSERT_TRUE(isBcd(byte)) << std::hex << int{byte};
        const std::tm* local = std::localtime(&before);  // this thread alone reads the time
        ASSERT_TRUE(local);
        const std::tm host = *local;
        // tm_sec may be 60 in a leap second, which is expected as 0.
        EXPECT_EQ(fromBcd(bytes[0]), host.tm_sec % 60);
        EXPECT_EQ(fromBcd(bytes[1]), host.tm_min);
        EXPECT_EQ(fromBcd(bytes[2]), host.tm_hour);
        // The chip counts weekdays from 1 for Sunday, tm_wday from 0.
        EXPECT_EQ(fromBcd(bytes[3]), host.tm_wday + 1);
        EXPECT_EQ(fromBcd(bytes[4]), host.tm_mday);
        EXPECT_EQ(fromBcd(bytes[5]), host.tm_mon + 1);
        EXPECT_EQ(fromBcd(bytes[7]) * 100 + fromBcd(bytes[6]), host.tm_year + 1900);

        VdmPortOut(0x70, 0x09);
        VdmPortOut(0x71, 0x99);
        EXPECT_EQ(fromBcd(cmos(0x09)), (host.tm_year + 1900) % 100) << "the clock is the host's";
        return;
    }
    FAIL() << "the host's clock kept changing second under every read";
}

}  // namespace
