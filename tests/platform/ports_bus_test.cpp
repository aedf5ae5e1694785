/*
 * Drives the port bus through VdmPortOut, VdmPortIn and VdmAttachPorts: which device answers a
 * port, what an unconnected port reads, and how a later attach displaces an earlier one.
 * PortRecorder stands in as a device that answers a fixed byte and logs its accesses, so a test
 * sees both the answer and who gave it. The last test runs accesses and attaches on several
 * threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fresh_machine.h"
#include "port_recorder.h"
#include "vdm.h"
#include "win16.h"

namespace {

class PortBusTest : public FreshMachine {};

TEST_F(PortBusTest, UnconnectedPortsReadFFAndIgnoreWrites) {
    // 03FEh is in the list but 03FFh is not: the machine answers there with a serial scratch
    // register.
    for (uint16_t port : {0x0000, 0x0060, 0x0080, 0x03F8, 0x03FE, 0x0400, 0xFFFF}) {
        VdmPortOut(port, 0x12);
        EXPECT_EQ(VdmPortIn(port), 0xFF) << std::hex << port;
    }
}

TEST_F(PortBusTest, AttachedDeviceAnswersItsWholeRangeWithFullPortNumbers) {
    PortRecorder recorder(0x3C);
    ASSERT_TRUE(recorder.attach(0x02F8, 0x02FF));
    VdmPortOut(0x02F8, 0x55);
    EXPECT_EQ(VdmPortIn(0x02FF), 0x3C);
    EXPECT_EQ(VdmPortIn(0x02F7), 0xFF) << "below the range";
    EXPECT_EQ(VdmPortIn(0x0300), 0xFF) << "above the range";
    VdmPortOut(0x00F8, 0x66);  // the same low byte, another port
    // The log holds just the two accesses inside the range, so neither the neighbouring ports nor
    // 00F8h reached the device.
    EXPECT_EQ(recorder.accesses(),
              (std::vector<PortAccess>{{true, 0x02F8, 0x55}, {false, 0x02FF, 0x3C}}));
}

TEST_F(PortBusTest, AttachingReplacesWhatAnsweredOnItsPortsAlone) {
    PortRecorder recorder;
    ASSERT_TRUE(recorder.attach(0x0379, 0x0379));
    // A5h is what a PortRecorder built without an argument answers.
    EXPECT_EQ(VdmPortIn(0x0379), 0xA5);
    VdmPortOut(0x0378, 0x42);
    EXPECT_EQ(VdmPortIn(0x0378), 0x42) << "the rest of the parallel port stays";
    // The one access is the read of 0379h; the write and read of 0378h went to the parallel port.
    EXPECT_EQ(recorder.accesses().size(), 1u);
}

TEST_F(PortBusTest, RefusesABadAttachAndTreatsMissingCallbacksAsUnconnected) {
    PortRecorder recorder;
    // The range is inclusive at both ends, so a first port above the last is refused, while first
    // == last is one port.
    EXPECT_FALSE(recorder.attach(0x0301, 0x0300));
    EXPECT_FALSE(VdmAttachPorts(0x0300, 0x0301, nullptr));
    // A device with neither callback may be attached: its ports read FFh and drop writes.
    const VdmPortDevice silent{nullptr, nullptr, nullptr};
    ASSERT_TRUE(VdmAttachPorts(0xFFFF, 0xFFFF, &silent));
    VdmPortOut(0xFFFF, 0x01);
    EXPECT_EQ(VdmPortIn(0xFFFF), 0xFF);
    // This range takes in the parallel port, whose data latch would otherwise read 00h here.
    ASSERT_TRUE(VdmAttachPorts(0x0000, 0xFFFF, &silent));
    EXPECT_EQ(VdmPortIn(0x0378), 0xFF) << "every port taken over";
}

// Each port answers the device attached over it last; a device keeps the ports no later
// attach took, however the attaches overlap.
TEST_F(PortBusTest, OverlappingAttachesLeaveEachPortToTheLastDeviceOnIt) {
    PortRecorder a(0x11), b(0x22), c(0x33), d(0x44);
    struct Attach {
        PortRecorder* device;
        uint16_t first, last;
    } attaches[] = {
        {&a, 0x0100, 0x010F}, {&b, 0x0108, 0x0117}, {&c, 0x0100, 0x0107},  // a wholly covered
        {&d, 0x010C, 0x010C},                                              // a hole in b
        {&a, 0x0110, 0x0110},                                              // a back again
    };
    // Order decides the outcome: b cuts a down to 0100h-0107h, c takes that rest, d splits b
    // around 010Ch, and a returns on 0110h, splitting b again.
    for (const auto& attach : attaches)
        ASSERT_TRUE(attach.device->attach(attach.first, attach.last));
    struct Case {
        uint16_t first, last;
        uint8_t answer;
    } cases[] = {
        {0x00FF, 0x00FF, 0xFF}, {0x0100, 0x0107, 0x33}, {0x0108, 0x010B, 0x22},
        {0x010C, 0x010C, 0x44}, {0x010D, 0x010F, 0x22}, {0x0110, 0x0110, 0x11},
        {0x0111, 0x0117, 0x22}, {0x0118, 0x0118, 0xFF},
    };
    for (const auto& c : cases)
        for (unsigned port = c.first; port <= c.last; ++port)
            EXPECT_EQ(VdmPortIn(static_cast<uint16_t>(port)), c.answer) << std::hex << port;
}

// Thousands of devices, each on a port of its own, then one over all of them.
TEST_F(PortBusTest, ManyDevicesEachAnswerTheirPortUntilOneTakesThemAllOver) {
    constexpr unsigned kDevices = 2000, kFirst = 0x1000;
    // The context pointer carries the answer itself as a number and is never dereferenced; its low
    // byte is returned.
    auto answer = [](void* context, uint16_t) {
        return static_cast<uint8_t>(reinterpret_cast<uintptr_t>(context));
    };
    for (uintptr_t i = 0; i < kDevices; ++i) {
        const VdmPortDevice device{reinterpret_cast<void*>(i), answer, nullptr};
        ASSERT_TRUE(VdmAttachPorts(static_cast<uint16_t>(kFirst + i),
                                   static_cast<uint16_t>(kFirst + i), &device));
    }
    // Answers repeat every 256 devices (device 300 gives 2Ch), but neighbours always differ, so an
    // answer from the port next door shows.
    for (unsigned i = 0; i < kDevices; ++i)
        ASSERT_EQ(VdmPortIn(static_cast<uint16_t>(kFirst + i)), static_cast<uint8_t>(i)) << i;
    const VdmPortDevice last{reinterpret_cast<void*>(uintptr_t{0x5A}), answer, nullptr};
    ASSERT_TRUE(VdmAttachPorts(0x0000, 0xFFFF, &last));
    for (unsigned port : {0x0070u, 0x0378u, kFirst, kFirst + kDevices - 1, 0xFFFFu})
        EXPECT_EQ(VdmPortIn(static_cast<uint16_t>(port)), 0x5A) << std::hex << port;
}

// Port traffic on several threads while another attaches devices: each access is served
// by one whole device, never a half-replaced one (ThreadSanitizer checks the rest).
TEST_F(PortBusTest, AccessesAndAttachesFromSeveralThreads) {
    PortRecorder recorder;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (uint8_t t = 0; t < 4; ++t)
        threads.emplace_back([t, &stop] {
            // All four threads write the shared port 03FFh, while each reads its own port of
            // 0500h-0503h, the range being swapped.
            while (!stop.load()) {
                VdmPortOut(0x03FF, t);
                const uint8_t byte = VdmPortIn(0x0500 + t);
                // FFh comes from the silent device or from no device yet, A5h from the recorder;
                // another value would belong to neither.
                EXPECT_TRUE(byte == 0xFF || byte == 0xA5) << int{byte};
            }
        });
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(recorder.attach(0x0500, 0x0503));
        const VdmPortDevice silent{nullptr, nullptr, nullptr};
        ASSERT_TRUE(VdmAttachPorts(0x0500, 0x0503, &silent));
    }
    // Must come before the joins, since the threads loop until they see it.
    stop = true;
    for (auto& thread : threads) thread.join();
}

}  // namespace
