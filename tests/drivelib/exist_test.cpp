#include <string>
#include <thread>

#include "drivelib_fixture.h"
#include "win16.h"

namespace {

class ExistTest : public DrivelibTest {
  protected:
    void SetUp() override {
        DrivelibTest::SetUp();
        disk.file("README.TXT", "hello");
        disk.file("NOTES.TXT");
        disk.file("DATA.BIN");
        disk.file(".secret");
        disk.file("DIR/INSIDE.TXT");
        disk.file("DIR/SUB/DEEP.TXT");
        disk.folder("EMPTY");
        disk.file("HIDDEN/.only");
        disk.file("My Data/README.TXT");
        disk.folder("Program Files");
    }
};

TEST_F(ExistTest, NamesFilesFoldersAndWildcards) {
    struct Case {
        const char* name;
        int16_t answer;
    } cases[] = {
        {"C:\\README.TXT", -1},
        {"c:\\readme.txt", -1},
        {"README.TXT", -1},
        {"C:\\DIR", -1},
        {"C:\\DIR\\", -1},
        {"C:\\DIR\\SUB\\", -1},
        {"C:\\EMPTY", -1},
        // A folder's name followed by a backslash names the folder itself, as on Windows.
        {"C:\\EMPTY\\", -1},
        {"C:\\HIDDEN\\", -1},
        {"C:\\README.TXT\\", 0},
        {"C:\\NOPE\\", 0},
        {"C:\\SECRET~1", 0},
        {"C:\\", -1},
        {"C:", -1},
        {"C:\\*.TXT", -1},
        {"C:\\*.DOC", 0},
        {"C:\\DIR\\*.*", -1},
        {"C:\\?????.TXT", -1},
        {"C:\\NOPE.TXT", 0},
        // So do . and .., lexically; the root is searched as root\*.*, and nothing is above it.
        {".", -1},
        {"..", 0},
        {"C:\\DIR\\.", -1},
        {"C:\\DIR\\..", -1},
        {"C:\\NOPE\\..", -1},
        {"C:\\README.TXT\\.", 0},
        // Doubled separators count as one.
        {"C:\\\\README.TXT", -1},
        {"C:\\DIR\\\\SUB\\\\DEEP.TXT", -1},
        {"C:\\..\\README.TXT", 0},
        {"Q:\\README.TXT", 0},
        {"C:\\DIR\\NUL", -1},
        {"C:\\NOPE\\NUL", 0},
        {"C:\\DIR\\SUB\\..\\INSIDE.TXT", -1},
        // A fixed-length string's padding is no part of the name.
        {"C:\\README.TXT          ", -1},
        {"C:\\DIR\\     ", -1},
        {"C:    ", -1},
        {"C:\\EMPTY\\  ", -1},
        {"     ", 0},
        {"C:\\DIR \\INSIDE .TXT", -1},
        {"C:\\READ ME.TXT", 0},
        // Long names name their entries, in any case; wildcards match DOS names only.
        {"C:\\Program Files", -1},
        {"C:\\program files\\", -1},
        {"C:\\My Data\\README.TXT", -1},
        {"c:\\my data\\readme.txt", -1},
        {"C:\\My Data\\", -1},
        {"C:\\My Data\\NOPE.TXT", 0},
        {"C:\\My Dat\\README.TXT", 0},
        {"C:\\Program Files\\..\\README.TXT", -1},
        {"C:\\MYDATA~1\\README.TXT", -1},
        {"C:\\My*", -1},
        {"C:\\My D*", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EXIST(c.name), c.answer) << c.name;
}

TEST_F(ExistTest, EmptyRootAnswersFalse) {
    disk.folder("VOID");
    ASSERT_TRUE(VdmMapDrive('D', (disk.path() / "VOID").string().c_str()));
    EXPECT_EQ(EXIST("D:\\"), 0);
    EXPECT_EQ(EXIST("D:"), 0);
}

TEST_F(ExistTest, EmptyNameContinuesTheTasksSearch) {
    ASSERT_EQ(EXIST("C:\\*.TXT"), -1);  // NOTES.TXT
    EXPECT_EQ(EXIST(""), -1);           // README.TXT
    EXPECT_EQ(EXIST(""), 0);
    EXPECT_EQ(EXIST(""), 0);

    ASSERT_EQ(EXIST("C:\\DIR\\*.*"), -1);  // . and .. skipped: INSIDE.TXT
    EXPECT_EQ(EXIST(""), -1);              // SUB
    EXPECT_EQ(EXIST(""), 0);

    // A search the task makes through DOS replaces EXIST's; after a label it has no more.
    ASSERT_TRUE(VdmSetVolumeLabel('C', "LABEL"));
    char fileSpec[] = "C:\\*.*";
    VdmRegisters regs{};
    regs.eax = 0x4E00;
    regs.ecx = 0x08;
    regs.ds_dx = fileSpec;
    DOS3CALL(&regs);
    ASSERT_EQ(regs.flags & VDM_CARRY, 0);
    const unsigned long before = requests();
    const unsigned long findNexts = VdmDosRequests(0x4F);
    EXPECT_EQ(EXIST(""), 0);
    EXPECT_EQ(requests(), before + 1);  // only the transfer area's address was asked
    EXPECT_EQ(VdmDosRequests(0x4F), findNexts);
}

TEST_F(ExistTest, EachTaskContinuesItsOwnSearch) {
    ASSERT_EQ(EXIST("C:\\*.TXT"), -1);
    int16_t other[3] = {};
    std::thread task([&] {
        other[0] = EXIST("C:\\DIR\\SUB\\*.*");
        other[1] = EXIST("");
        other[2] = EXIST("");
    });
    task.join();
    EXPECT_EQ(other[0], -1);
    EXPECT_EQ(other[1], 0);
    EXPECT_EQ(other[2], 0);
    // The other thread has run its own search to the end, yet README.TXT is still to come in this
    // one.
    EXPECT_EQ(EXIST(""), -1);
}

TEST_F(ExistTest, NamesUpTo256CharactersAreSearchedWholeAndLongerOnesNameNothing) {
    // The dot folders lengthen a name without changing the place it leads to: 122 of them make 3 +
    // 244 = 247 characters, and NOTES.TXT brings that to 256.
    auto dots = [](int count) {  // the root as C: and count dot folders, 3 + 2 * count long
        std::string name = "C:\\";
        for (int i = 0; i < count; ++i) name += ".\\";
        return name;
    };
    struct Case {
        std::string name;
        int16_t answer;
    } cases[] = {
        {dots(122) + "NOTES.TXT", -1},             // 256 characters
        {dots(122) + "NOTES.TXT\\NOT\\THERE", 0},  // its first 256 name a file
        {dots(126), -1},                           // 255, ending in a backslash: *.* appended
        {dots(126) + "NOFILE.TXT", 0},             // its first 256 end in one too
        {dots(126) + "X", 0},                      // 257
        {std::string(300, 'A'), 0},
        // Padding counts toward no limit: a String * 260 holding a short name.
        {"C:\\NOTES.TXT" + std::string(250, ' '), -1},
        {dots(122) + "NOTES.TXT" + std::string(4, ' '), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(EXIST(c.name.c_str()), c.answer) << c.name.size();
}

TEST_F(ExistTest, EmptyFloppyAnswersFalseWithoutACriticalError) {
    countCriticalErrors(VDM_CRITICAL_RETRY);
    for (const char* name : {"A:\\FILE.TXT", "A:", "A:\\"}) EXPECT_EQ(EXIST(name), 0) << name;
    EXPECT_EQ(calls, 0);
    // At least one find-first request for each name shows that DOS was really asked, and the
    // handler was still not called.
    EXPECT_GE(VdmDosRequests(0x4E), 3u);
}

TEST_F(ExistTest, ErrorModeIsRestoredAfterEveryCall) {
    // A mode other than 0 is set, so that a call which merely cleared the mode at its end would be
    // noticed.
    SETERRORMODE(0x0002);
    // The names take EXIST through a match, a miss, continued searches, an empty floppy, an
    // unmapped drive and a folder's contents, since each way out has to restore the mode.
    for (const char* name : {"C:\\README.TXT", "C:\\NOPE", "", "", "A:\\X", "Q:\\", "C:\\DIR\\"}) {
        EXIST(name);
        EXPECT_EQ(VdmTaskErrorMode(), 0x0002u) << name;
    }
}

}  // namespace
