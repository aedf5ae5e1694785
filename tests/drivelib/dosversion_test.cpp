/*
 * Checks that DOSVERSION joins the two parts of the set version as major * 100 + minor, up to 255
 * * 100 + 255 = 25755, which still fits an INTEGER.
 */
#include "drivelib_fixture.h"

namespace {

using DosVersionTest = DrivelibTest;

TEST_F(DosVersionTest, MajorTimesHundredPlusMinor) {
    EXPECT_EQ(DOSVERSION(), 622);
    struct Case {
        unsigned major, minor;
        int16_t version;
    } cases[] = {{6, 22, 622}, {3, 30, 330}, {4, 0, 400}, {3, 10, 310}, {255, 255, 25755}};
    for (const auto& c : cases) {
        VdmSetDosVersion(c.major, c.minor);
        EXPECT_EQ(DOSVERSION(), c.version) << c.major << "." << c.minor;
    }
}

}  // namespace
