// VdmReset over the whole machine: every part, moved away from its start state, is back in
// it after one reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dos_requests.h"
#include "fresh_machine.h"
#include "port_recorder.h"
#include "temp_folder.h"

namespace {

constexpr uint32_t kModelByte = 0xFFFFE;  // F000:FFFE

uint8_t linearByte(uint32_t linear) {
    uint8_t byte = 0xEE;
    EXPECT_TRUE(VdmReadLinear(linear, &byte, 1));
    return byte;
}

void writeLinearByte(uint32_t linear, uint8_t byte) {
    EXPECT_TRUE(VdmWriteLinear(linear, &byte, 1));
}

uint8_t cmos(uint8_t index) {
    VdmPortOut(0x70, index);
    return VdmPortIn(0x71);
}

// DPMI 0002h: the selector, or 0 when refused.
uint16_t segmentToDescriptor(uint16_t segment) {
    VdmRegisters regs{};
    regs.eax = 0x0002;
    regs.ebx = segment;
    INT31(&regs);
    return regs.flags & VDM_CARRY ? 0 : static_cast<uint16_t>(regs.eax);
}

uint16_t dosVersion() {
    VdmRegisters regs{};
    regs.eax = 0x3000;
    DOS3CALL(&regs);
    return static_cast<uint16_t>(regs.eax);
}

// AX of INT 2Fh 1686h: 0 in protected mode.
uint16_t cpuMode() {
    VdmRegisters regs{};
    regs.eax = 0x1686;
    INT2F(&regs);
    return static_cast<uint16_t>(regs.eax);
}

PortRecorder portDevice(0x42);

int handlerCalls = 0;
int countingHandler(char, void*) {
    ++handlerCalls;
    return VDM_CRITICAL_FAIL;
}

class MachineResetTest : public FreshMachine {
  protected:
    void SetUp() override {
        FreshMachine::SetUp();
        for (const char* name : {"A.TXT", "B.TXT"}) std::ofstream(disk.path() / name) << name;
    }
    TempFolder disk;
};

TEST_F(MachineResetTest, EveryPartIsBackInItsStartState) {
    struct Part {
        const char* name;
        void (*dirty)(const std::string& folder);
        bool (*atStart)(const std::string& folder);
    };
    // Checked in this order: the checks that make requests come after those that count them.
    const Part parts[] = {
        {"memory cleared", [](const std::string&) { writeLinearByte(0x50000, 0xA5); },
         [](const std::string&) { return linearByte(0x50000) == 0; }},
        {"boot image",
         [](const std::string&) {
             const uint8_t scribble[4] = {1, 2, 3, 4};
             EXPECT_TRUE(VdmWriteLinear(0x413, scribble, sizeof scribble));  // base memory size
             writeLinearByte(kModelByte, 0);
         },
         [](const std::string&) {
             return linearByte(0x413) == 0x80 && linearByte(0x414) == 0x02 &&
                    linearByte(kModelByte) == 0xFC;
         }},
        {"selectors and faults",
         [](const std::string&) {
             EXPECT_NE(segmentToDescriptor(0x2000), 0);
             uint8_t byte;
             EXPECT_FALSE(VdmFarRead(0, 0, &byte, 1));
         },
         [](const std::string&) { return VdmSelectorsHeld() == 0 && VdmSelectorFaults() == 0; }},
        {"CMOS RAM",
         [](const std::string&) {
             VdmPortOut(0x70, 0x40);
             VdmPortOut(0x71, 0x5A);
         },
         [](const std::string&) { return cmos(0x40) == 0x00; }},
        {"parallel port latches",
         [](const std::string&) {
             VdmPortOut(0x378, 0x5A);  // data
             VdmPortOut(0x37A, 0x01);  // control
         },
         [](const std::string&) { return VdmPortIn(0x378) == 0x00 && VdmPortIn(0x37A) == 0xEC; }},
        // Before the port devices, one of which goes over the scratch register.
        {"serial scratch register", [](const std::string&) { VdmPortOut(0x3FF, 0x55); },
         [](const std::string&) { return VdmPortIn(0x3FF) == 0x00; }},
        {"port devices",
         [](const std::string&) {
             EXPECT_TRUE(portDevice.attach(0x300, 0x300));
             EXPECT_TRUE(portDevice.attach(0x3FF, 0x3FF));  // over the scratch register
             EXPECT_TRUE(portDevice.attach(0x379, 0x379));  // over the parallel port's status
         },
         [](const std::string&) {
             return VdmPortIn(0x300) == 0xFF && VdmPortIn(0x3FF) == 0 && VdmPortIn(0x379) == 0xDF &&
                    portDevice.accesses().empty();
         }},
        {"task error mode", [](const std::string&) { SETERRORMODE(0x8001); },
         [](const std::string&) { return VdmTaskErrorMode() == 0; }},
        {"processor mode", [](const std::string&) { VdmSetRealMode(1); },
         [](const std::string&) { return cpuMode() == 0; }},
        {"DOS requests counted", [](const std::string&) { dosVersion(); },
         [](const std::string&) { return totalDosRequests() == 0; }},
        {"DOS version", [](const std::string&) { VdmSetDosVersion(3, 30); },
         [](const std::string&) { return dosVersion() == 0x1606; }},
        {"drives",
         [](const std::string& folder) {
             EXPECT_TRUE(VdmMapDrive('D', folder.c_str()));
             EXPECT_TRUE(VdmSetCurrentDrive('D'));
         },
         [](const std::string&) {
             return VdmCurrentDrive() == 'C' && !VdmSetVolumeSerial('D', 1);
         }},
        {"search",
         [](const std::string& folder) {
             EXPECT_TRUE(VdmMapDrive('C', folder.c_str()));
             EXPECT_TRUE(findFirst("C:\\*.TXT", 0).ok);
         },
         [](const std::string&) { return findNext().error == 0x12; }},
        {"critical-error handler",
         [](const std::string&) { VdmSetCriticalErrorHandler(countingHandler, nullptr); },
         [](const std::string& folder) {
             const int before = handlerCalls;
             EXPECT_TRUE(VdmMapDrive('D', folder.c_str()));
             EXPECT_TRUE(VdmSetDriveNotReady('D', 1));
             VdmRegisters regs{};
             regs.eax = 0x3600;
             regs.edx = 4;  // D:
             DOS3CALL(&regs);
             return handlerCalls == before && (regs.eax & 0xFFFF) == 0xFFFF;
         }},
        {"DOS memory blocks",
         [](const std::string&) {
             EXPECT_NE(GLOBALDOSALLOC(16), 0u);
             VdmFailNextDosAlloc();
         },
         [](const std::string&) {
             if (VdmDosBlocksHeld() != 0 || VdmDosAllocRequests() != 0) return false;
             const uint32_t block = GLOBALDOSALLOC(16);
             return block != 0 && GLOBALDOSFREE(block & 0xFFFF) == 0;
         }},
        {"segment-to-descriptor failure switch",
         [](const std::string&) { VdmFailNextSegmentToDescriptor(); },
         [](const std::string&) {
             const uint16_t selector = segmentToDescriptor(0x2000);
             return selector != 0 && FREESELECTOR(selector) == 0;
         }},
    };
    const std::string folder = disk.str();
    for (const auto& part : parts) part.dirty(folder);
    VdmReset();
    for (const auto& part : parts) EXPECT_TRUE(part.atStart(folder)) << part.name;
}

// The calling task's search lets go of its folder at the reset itself, not at the task's
// next request: the search is dropped after every task's state has moved on. Open folders
// are counted as the process's open descriptors, which Linux lists.
TEST_F(MachineResetTest, TheCallingTasksSearchClosesItsFolderAtOnce) {
#ifdef __linux__
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    VdmReset();  // D: lets go of the folder; C: holds the current folder as before
    const auto before = openDescriptors();
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    ASSERT_TRUE(findFirst("D:\\*.TXT", 0).ok);  // B.TXT is left: the search holds D:'s folder
    VdmReset();
    EXPECT_EQ(openDescriptors(), before);
#else
    GTEST_SKIP() << "open folders are counted where the system lists its descriptors";
#endif
}

}  // namespace
