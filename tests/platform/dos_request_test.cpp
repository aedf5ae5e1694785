#include <gtest/gtest.h>

#include "dos_requests.h"
#include "fresh_machine.h"
#include "temp_folder.h"

namespace {

class RequestTest : public FreshMachine {
  protected:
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

}  // namespace
