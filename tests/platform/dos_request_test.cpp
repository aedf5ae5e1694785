#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/registers.h"
#include "dos_requests.h"
#include "fresh_machine.h"
#include "temp_folder.h"

namespace {

class RequestTest : public FreshMachine {
  protected:
    // The base sets up first, and C: is mapped on the machine it leaves.
    void SetUp() override {
        FreshMachine::SetUp();
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    }
    TempFolder disk;
};

TEST_F(RequestTest, RequestsAreCountedByFunction) {
    const unsigned long before = VdmDosRequests(0x36);
    freeSpace(3);
    freeSpace(1);
    EXPECT_EQ(VdmDosRequests(0x36), before + 2);
    findFirst("C:\\*.*", 0);
    EXPECT_EQ(VdmDosRequests(0x4E), 1u);
    VdmReset();
    EXPECT_EQ(totalDosRequests(), 0u);
}

// The 16-bit registers, as bits of the writes below.
enum Register : uint8_t {
    kAx = 1 << 0,
    kBx = 1 << 1,
    kCx = 1 << 2,
    kDx = 1 << 3,
    kDs = 1 << 4,
    kEs = 1 << 5,
};

// Each request, made so that it succeeds, writes no register its row does not list, and keeps
// the high half of every register it does.
TEST_F(RequestTest, EachRequestWritesOnlyTheRegistersItsRowLists) {
    using vdm::setLow16;
    disk.file("ONE.TXT");
    disk.file("TWO.TXT");  // for find next
    const uint32_t block = GLOBALDOSALLOC(32);
    ASSERT_NE(block, 0u);
    static const char root[] = "\\", all[] = "C:\\*.*";
    const struct Case {
        uint8_t function;
        uint8_t writes;
        std::function<void(VdmRegisters&)> prepare;  // the request's own registers
    } cases[] = {
        {0x2F, kEs | kBx, [](VdmRegisters&) {}},        // get disk transfer area: ES:BX
        {0x30, kAx | kBx | kCx, [](VdmRegisters&) {}},  // get version: AX, BH, BL:CX
        {0x36, kAx | kBx | kCx | kDx,
         [](VdmRegisters& regs) { setLow16(regs.edx, 3); }},       // get disk free space of C:
        {0x3B, 0, [](VdmRegisters& regs) { regs.ds_dx = root; }},  // set current folder
        {0x44, 0,
         [&](VdmRegisters& regs) {  // IOCTL: get media ID of C:, into the block at DS:DX
             regs.eax |= 0x0D;
             setLow16(regs.ebx, 3);
             setLow16(regs.ecx, 0x0866);
             setLow16(regs.edx, 0);
             regs.ds = static_cast<uint16_t>(block);
         }},
        {0x4E, 0,
         [](VdmRegisters& regs) {  // find first
             setLow16(regs.ecx, 0);
             regs.ds_dx = all;
         }},
        {0x4F, 0, [](VdmRegisters&) { findFirst(all, VDM_ATTRIBUTE_DIRECTORY); }},  // find next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << std::hex << int{c.function});
        VdmRegisters regs;
        std::memset(&regs, 0xA5, sizeof regs);
        regs.eax = 0xA5A50000u | uint32_t{c.function} << 8;
        c.prepare(regs);
        const VdmRegisters before = regs;
        DOS3CALL(&regs);
        ASSERT_FALSE(regs.flags & VDM_CARRY) << "AX " << (regs.eax & 0xFFFF);

        const struct {
            uint8_t bit;
            uint32_t now, was;
        } words[] = {{kAx, regs.eax, before.eax}, {kBx, regs.ebx, before.ebx},
                     {kCx, regs.ecx, before.ecx}, {kDx, regs.edx, before.edx},
                     {kDs, regs.ds, before.ds},   {kEs, regs.es, before.es}};
        for (const auto& word : words) {
            if (c.writes & word.bit)
                EXPECT_EQ(word.now >> 16, word.was >> 16) << "register bit " << int{word.bit};
            else
                EXPECT_EQ(word.now, word.was) << "register bit " << int{word.bit};
        }
        EXPECT_EQ(regs.esi, before.esi);
        EXPECT_EQ(regs.edi, before.edi);
        EXPECT_EQ(regs.ds_dx, before.ds_dx);
        EXPECT_EQ(regs.es_di, before.es_di);
        if (!(c.writes & kEs)) {
            EXPECT_EQ(regs.es_bx, before.es_bx);
        }
    }
    GLOBALDOSFREE(static_cast<uint16_t>(block));
}

}  // namespace
