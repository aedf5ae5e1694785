/*
 * Sends bytes through OUT and INP to emulated I/O ports, first to a recorder that logs each
 * access, then to the machine's own devices. Arguments are signed 16-bit numbers read as unsigned
 * ports, so -1 means port FFFFh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fresh_machine.h"
#include "memiolib.h"
#include "port_recorder.h"
#include "vdm.h"

namespace {

class InpOutTest : public FreshMachine {};

TEST_F(InpOutTest, OneByteWideAccessWithTheFullPortNumber) {
    PortRecorder recorder(0xFF);
    ASSERT_TRUE(recorder.attach(0x03F8, 0x03F8));
    ASSERT_TRUE(recorder.attach(0xFFFF, 0xFFFF));
    OUT(0x03F8, 0x0155);
    OUT(-1, -1);
    EXPECT_EQ(INP(0x03F8), 255) << "FFh is 255, never -1";
    EXPECT_EQ(INP(-1), 255);
    EXPECT_EQ(INP(0x00F8), 255) << "port F8h is unconnected";
    // The log keeps call order: 0155h went out as 55h and -1 as FFh. INP(0x00F8) left no entry, so
    // the high byte of the port number takes part in the decoding.
    EXPECT_EQ(recorder.accesses(), (std::vector<PortAccess>{{true, 0x03F8, 0x55},
                                                            {true, 0xFFFF, 0xFF},
                                                            {false, 0x03F8, 0xFF},
                                                            {false, 0xFFFF, 0xFF}}));
}

TEST_F(InpOutTest, ReachesTheMachinesDevices) {
    OUT(0x0378, 0x1234);
    EXPECT_EQ(INP(0x0378), 0x34) << "parallel data latch";
    EXPECT_EQ(INP(0x0379), 0xDF) << "printer ready";
    OUT(0x03FF, 0xA5);
    EXPECT_EQ(INP(0x03FF), 0xA5) << "serial scratch register";
    // Port 70h selects the CMOS register that the next read of port 71h returns, so each pair must
    // stay in this order.
    OUT(0x0070, 0x0D);
    EXPECT_EQ(INP(0x0071), 0x80) << "CMOS status D: battery good";
    OUT(0x0070, 0x32);
    EXPECT_EQ(INP(0x0071) >> 4, 2) << "the 20s or later";
}

}  // namespace
