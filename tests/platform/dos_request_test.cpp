/*
 * Checks the DOS dispatcher as a whole: that it counts requests by function, and that each request
 * changes only the registers its row in kRequests lists. The second test walks that table, so a
 * new row is tested as soon as it is added, and needs its own inputs here if it cannot succeed
 * without them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dos/dos.h"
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

// Each request of the dispatch's table, made so that it succeeds, writes no register its row
// does not list, and keeps the high half of every register it does.
TEST_F(RequestTest, EachRequestWritesOnlyTheRegistersItsRowLists) {
    using namespace vdm::dos;
    using vdm::setLow16;
    using namespace win16;
    disk.file("ONE.TXT");
    disk.file("TWO.TXT");  // for find next
    const uint32_t block = GLOBALDOSALLOC(32);
    ASSERT_NE(block, 0u);
    static const char root[] = "\\", all[] = "C:\\*.*";
    for (const RequestRegisters& row : kRequests) {
        SCOPED_TRACE(testing::Message() << "function " << std::hex << int{row.function});
        VdmRegisters regs;
        // A pattern in every byte, pointers included, makes a stray write show, even one that
        // stores zero.
        std::memset(&regs, 0xA5, sizeof regs);
        regs.eax = 0xA5A50000u | uint32_t{row.function} << 8;
        if (row.function == kDosGetDiskFreeSpace) setLow16(regs.edx, 3);
        if (row.function == kDosSetCurrentFolder) regs.ds_dx = root;
        if (row.function == kDosFindFirst) {
            setLow16(regs.ecx, 0);
            regs.ds_dx = all;
        }
        // Find next needs a search of this task to continue; the two files leave it an entry to
        // find.
        if (row.function == kDosFindNext) findFirst(all, VDM_ATTRIBUTE_DIRECTORY);
        if (row.function == kDosIoctl) {
            regs.eax |= kIoctlGenericBlock;
            setLow16(regs.ebx, 3);
            setLow16(regs.ecx, kGenericGetMediaId);
            setLow16(regs.edx, 0);
            // GLOBALDOSALLOC returns the selector in the low word and the real-mode segment in the
            // high one. The 32 bytes have room for the media ID record.
            regs.ds = static_cast<uint16_t>(block);
        }
        const VdmRegisters before = regs;
        DOS3CALL(&regs);
        ASSERT_FALSE(regs.flags & VDM_CARRY) << "AX " << (regs.eax & 0xFFFF);

        const struct {
            uint8_t bit;
            uint32_t now, was;
        } words[] = {{kAx, regs.eax, before.eax}, {kBx, regs.ebx, before.ebx},
                     {kCx, regs.ecx, before.ecx}, {kDx, regs.edx, before.edx},
                     {kDs, regs.ds, before.ds},   {kEs, regs.es, before.es}};
        // A listed register may change in its low 16 bits only; any other must keep its whole
        // value.
        for (const auto& word : words) {
            if (row.writes & word.bit)
                EXPECT_EQ(word.now >> 16, word.was >> 16) << "register bit " << int{word.bit};
            else
                EXPECT_EQ(word.now, word.was) << "register bit " << int{word.bit};
        }
        EXPECT_EQ(regs.esi, before.esi);
        EXPECT_EQ(regs.edi, before.edi);
        EXPECT_EQ(regs.ds_dx, before.ds_dx);
        EXPECT_EQ(regs.es_di, before.es_di);
        // A request that returns a pointer in ES:BX lists ES, so only then may es_bx differ.
        if (!(row.writes & kEs)) {
            EXPECT_EQ(regs.es_bx, before.es_bx);
        }
    }
    GLOBALDOSFREE(static_cast<uint16_t>(block));
}

}  // namespace
