#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "dos_requests.h"
#include "temp_folder.h"

namespace {

using Names = std::vector<std::string>;

class DosFindTest : public ::testing::Test {
  protected:
    // Names that do not fit 8.3 are there for their aliases: longfilename.text becomes
    // LONGFI~1.TEX, and "my file.txt" loses its blank to become MYFILE~1.TXT. Adding a file here
    // changes what the wildcard cases below expect.
    void SetUp() override {
        VdmReset();
        for (const char* name : {"A.TXT", "AB.TXT", "ABC", "ABCD", "NOEXT", "longfilename.text",
                                 "my file.txt", ".hidden", "README.TXT", "readme.txt"})
            disk.file(name, "12345");
        disk.file("SUB/INNER.DAT", "xy");
        disk.folder("EMPTY");
        disk.file("my folder/X.TXT");
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    }
    // Drives let go of their folders before the folders go.
    void TearDown() override { VdmReset(); }
    // A host that tells case apart (not Windows) keeps readme.txt beside README.TXT, and DOS
    // shows it by its alias; elsewhere the second name is the first file.
    bool twins() const {
        // Counts directory entries instead of asking whether each name exists: a host that ignores
        // case would answer yes to both names for a single file.
        int readmes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
            readmes +=
                entry.path().filename() == "README.TXT" || entry.path().filename() == "readme.txt";
        return readmes == 2;
    }
    // The cases list README~1.TXT as if both files existed; this drops it where the host has only
    // one of them.
    Names seen(Names names) const {
        if (!twins()) std::erase(names, "README~1.TXT");
        return names;
    }
    TempFolder disk;
};

TEST_F(DosFindTest, WildcardsMatchFieldByField) {
    struct Case {
        const char* fileSpec;
        uint16_t attributes;
        Names names;
    } cases[] = {
        {"C:\\*.*",
         0x00,
         {"A.TXT", "AB.TXT", "ABC", "ABCD", "LONGFI~1.TEX", "MYFILE~1.TXT", "NOEXT", "README.TXT",
          "README~1.TXT"}},
        {"C:\\*", 0x10, {"ABC", "ABCD", "EMPTY", "MYFOLD~1", "NOEXT", "SUB"}},
        {"C:\\MYFOLD~1\\*.TXT", 0x00, {"X.TXT"}},  // a long folder name through its alias
        {"C:\\*.", 0x00, {"ABC", "ABCD", "NOEXT"}},
        {"C:\\???", 0x00, {"ABC"}},
        {"C:\\?.TXT", 0x00, {"A.TXT"}},
        {"C:\\a*.txt", 0x00, {"A.TXT", "AB.TXT"}},
        {"C:\\*AD*.*",
         0x00,
         {"A.TXT", "AB.TXT", "ABC", "ABCD", "LONGFI~1.TEX", "MYFILE~1.TXT", "NOEXT", "README.TXT",
          "README~1.TXT"}},
        {"C:\\*.T?T", 0x00, {"A.TXT", "AB.TXT", "MYFILE~1.TXT", "README.TXT", "README~1.TXT"}},
        {"C:\\longfi~1.tex", 0x00, {"LONGFI~1.TEX"}},
        {"C:\\HIDDEN~1", 0x02, {"HIDDEN~1"}},
        {"C:\\SUB\\*.*", 0x10, {".", "..", "INNER.DAT"}},
        {"C:\\SUB\\*.*", 0x00, {"INNER.DAT"}},
        {"C:\\EMPTY\\*.*", 0x10, {".", ".."}},
        {"C:SUB\\INNER.DATA", 0x00, {"INNER.DAT"}},  // the component cut to 8.3
        {"C:/SUB/INNER.DAT", 0x00, {"INNER.DAT"}},
        {"c:\\sub\\.\\..\\sub\\inner.dat", 0x00, {"INNER.DAT"}},
        // A name DOS cuts to 8.3 whose cut form names nothing names its long name's entry.
        {"C:\\longfilename.text", 0x00, {"LONGFI~1.TEX"}},
        {"C:\\*.*", 0x08, {}},  // no label on this drive
    };
    for (const auto& c : cases)
        EXPECT_EQ(findAll(c.fileSpec, c.attributes), seen(c.names)) << c.fileSpec;
}

// Attribute bits add up: 0x01 read-only, 0x02 hidden, 0x10 directory, 0x20 archive. The read-only
// A.TXT therefore answers 0x21 and the hidden alias 0x22. Device names answer 0x40 in a folder
// that exists, even with an extension and with no special attribute asked for.
TEST_F(DosFindTest, AttributesAdmitHiddenAndDirectoriesOnlyWhenAsked) {
    disk.readOnly("A.TXT");
    struct Case {
        const char* fileSpec;
        uint16_t attributes;
        bool found;
        uint8_t attribute;
    } cases[] = {
        {"C:\\A.TXT", 0x00, true, 0x21},    {"C:\\AB.TXT", 0x00, true, 0x20},
        {"C:\\SUB", 0x00, false, 0},        {"C:\\SUB", 0x10, true, 0x10},
        {"C:\\HIDDEN~1", 0x10, false, 0},   {"C:\\HIDDEN~1", 0x02, true, 0x22},
        {"C:\\SUB\\NUL", 0x00, true, 0x40}, {"C:\\EMPTY\\CON.TXT", 0x00, true, 0x40},
        {"C:\\CLOCK$", 0x00, true, 0x40},
    };
    for (const auto& c : cases) {
        const Found f = findFirst(c.fileSpec, c.attributes);
        EXPECT_EQ(f.ok, c.found) << c.fileSpec;
        if (f.ok) {
            EXPECT_EQ(f.attribute, c.attribute) << c.fileSpec;
        }
    }
    const Found inner = findFirst("C:\\SUB\\INNER.DAT", 0);
    EXPECT_EQ(inner.size, 2u);
    // No other search has run since, so the transfer area still describes INNER.DAT.
    EXPECT_NE(transferArea().date, 0);
}

TEST_F(DosFindTest, VolumeLabelAloneFindsOnlyTheLabel) {
    ASSERT_TRUE(VdmSetVolumeLabel('C', "Work Disk 1"));
    // The label is split like a file name, eight characters, a dot, then three: "WORK DIS" and "K
    // 1".
    EXPECT_EQ(findAll("C:\\*.*", 0x08), Names{"WORK DIS.K 1"});
    EXPECT_EQ(findFirst("C:\\*.*", 0x08).attribute, 0x08);
    EXPECT_EQ(findAll("C:\\SUB\\*.*", 0x08), Names{});
    // With directories asked for as well, the label comes ahead of the entries; without bit 0x08
    // it does not come first.
    EXPECT_EQ(findAll("C:\\*.*", 0x18).front(), "WORK DIS.K 1");
    EXPECT_EQ(findAll("C:\\*.*", 0x10).front(), "A.TXT");
}

TEST_F(DosFindTest, FailuresCarryDosCodes) {
    // Where the host makes links (not Wine, nor libstdc++ on Windows); the answers are those
    // for no entry at all either way.
    std::error_code noLinks;
    std::filesystem::create_directory_symlink(disk.path() / "SUB", disk.path() / "LINK", noLinks);
    struct Case {
        const char* fileSpec;
        uint16_t error;
    } cases[] = {
        {"C:\\A.B.C", 0x02},     {"C:\\A+B", 0x02},        {"C:\\A.TXT\\", 0x12},
        {"C:\\NOPE\\*.*", 0x03}, {"C:\\A.TXT\\*.*", 0x03}, {"Q:*.*", 0x03},
        {"1:*.*", 0x03},         {"C:\\..\\*.*", 0x03},    {"C:\\SUB\\..\\..\\A.TXT", 0x03},
        {"C:\\..", 0x03},        {"C:\\LINK\\*.*", 0x03},  {"C:\\NOPE\\NUL", 0x03},
        {"C:\\A?.B?\\X", 0x03},  {"C:\\NOPE\\", 0x12},     {"C:\\NOTHING.*", 0x12},
        {"C:\\LINK", 0x12},      {"C:\\LINK\\.", 0x12},    {"\\\\server\\share\\*.*", 0x03},
    };
    for (const auto& c : cases) {
        const Found f = findFirst(c.fileSpec, 0x16);
        EXPECT_FALSE(f.ok) << c.fileSpec;
        EXPECT_EQ(f.error, c.error) << c.fileSpec;
    }
    VdmRegisters regs{};
    regs.eax = 0x4E00;
    DOS3CALL(&regs);  // no name at all
    EXPECT_EQ(regs.flags & VDM_CARRY, VDM_CARRY);
}

// Paths read as Windows reads them: doubled separators count as one, a path that ends in a
// separator, "." or ".." names that folder itself (found in its parent), and the root, which
// has no entry of its own, is searched as root\*.*. \\?\ and \\.\ before a drive are that drive.
TEST_F(DosFindTest, PathFormsNameWhatWindowsNames) {
    const Names root = findAll("C:\\*.*", 0x10);
    struct Case {
        const char* fileSpec;
        uint16_t attributes;
        Names names;
    } cases[] = {
        {"C:\\\\SUB\\INNER.DAT", 0x00, {"INNER.DAT"}},
        {"C:\\SUB\\\\INNER.DAT", 0x00, {"INNER.DAT"}},
        {"C://SUB//*.*", 0x00, {"INNER.DAT"}},
        {"C:\\SUB\\", 0x10, {"SUB"}},
        {"C:\\SUB\\\\", 0x10, {"SUB"}},
        {"C:\\SUB\\", 0x00, {}},  // a folder, not asked for
        {"C:\\SUB\\.", 0x10, {"SUB"}},
        {"C:\\SUB\\.\\", 0x10, {"SUB"}},
        {"C:\\SUB\\..\\EMPTY\\", 0x10, {"EMPTY"}},
        {"C:\\EMPTY\\", 0x10, {"EMPTY"}},  // empty or not
        {"C:\\my folder\\", 0x10, {"MYFOLD~1"}},
        {"C:SUB\\", 0x10, {"SUB"}},
        {"C:\\SUB\\..", 0x10, root},
        {"C:\\", 0x10, root},
        {"C:\\.", 0x10, root},
        {"\\\\?\\C:\\SUB\\INNER.DAT", 0x00, {"INNER.DAT"}},
        {"//./C:/SUB/INNER.DAT", 0x00, {"INNER.DAT"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findAll(c.fileSpec, c.attributes), seen(c.names)) << c.fileSpec;
    ASSERT_TRUE(setCurrentFolder("C:\\SUB\\\\"));
    EXPECT_EQ(findAll(".", 0x10), Names{"SUB"});
    EXPECT_EQ(findAll("C:", 0x10), Names{"SUB"});
    EXPECT_EQ(findAll("..\\\\A.TXT", 0x00), Names{"A.TXT"});
}

TEST_F(DosFindTest, BlanksThatPadAFieldAreIgnoredAndOthersMatchOnlyLongNames) {
    struct Case {
        const char* fileSpec;
        Names names;
        uint16_t error;  // when none is found
    } cases[] = {
        {"C:\\A.TXT ", {"A.TXT"}, 0},
        {"C:\\ABC .", {"ABC"}, 0},
        {"C:\\ABC   ", {"ABC"}, 0},
        {"C:\\SUB\\INNER .DAT", {"INNER.DAT"}, 0},
        {"C:\\SUB \\INNER.DAT  ", {"INNER.DAT"}, 0},
        {"C:\\A  .T* ", {"A.TXT"}, 0},
        {"C:\\MY FILE.TXT", {"MYFILE~1.TXT"}, 0},  // a long name, which names its entry
        {"C:\\MY*.*", {"MYFILE~1.TXT", "MYFOLD~1"}, 0},
        {"C:\\MY *.*", {}, 0x12},
        {"C:\\ A.TXT", {}, 0x12},
        {"C:\\A.T XT", {}, 0x12},
        {"C:\\MY FOLDER\\X.TXT", {"X.TXT"}, 0},
        {"C:\\MY FOLDE\\X.TXT", {}, 0x03},
        {"C:\\ .TXT", {}, 0x02},
        {"C:\\MY FILE+.TXT", {}, 0x02},  // a character DOS refuses is still malformed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findAll(c.fileSpec, 0x10), c.names) << c.fileSpec;
        if (c.names.empty()) {
            EXPECT_EQ(findFirst(c.fileSpec, 0x10).error, c.error) << c.fileSpec;
        }
    }
}

// A component that is no valid DOS name, or that DOS would cut to 8.3 and whose cut form
// names no entry, names the host entry of that long name, compared as the host compares names
// (in any case here); wildcards match DOS names alone, and a valid 8.3 name, or a cut one
// that names an entry, is a DOS name alone.
TEST_F(DosFindTest, LongNamesNameTheirEntries) {
    disk.file("Program Files/App/RUN.EXE", "123");
    disk.file("Program Files/Sub Folder/notes.markdown", "4444");
    disk.file("report.html", "55555");
    disk.file("REPORTER.TEX", "1");
    disk.file("reporter.text", "22");
    disk.file("ca+fe=.txt");
    disk.file("x.y.z/IN.TXT");
    disk.folder("My Data");
    struct Case {
        const char* fileSpec;
        uint16_t attributes;
        Names names;
        uint16_t error;  // when none is found
    } cases[] = {
        {"C:\\Program Files", 0x10, {"PROGRA~1"}, 0},
        {"C:\\program files\\app\\run.exe", 0x00, {"RUN.EXE"}, 0},
        {"C:\\PROGRAM FILES\\App", 0x10, {"APP"}, 0},
        {"C:\\Program Files\\*.*", 0x10, {".", "..", "APP", "SUBFOL~1"}, 0},
        {"C:\\Program Files\\App\\..\\..\\A.TXT", 0x00, {"A.TXT"}, 0},
        {"C:\\Program Files", 0x00, {}, 0x12},  // a folder, not asked for
        {"C:\\My Data", 0x10, {"MYDATA~1"}, 0},
        {"C:\\My Data\\*.*", 0x10, {".", ".."}, 0},
        {"C:\\my file.txt", 0x00, {"MYFILE~1.TXT"}, 0},
        {"C:\\my folder\\x.txt", 0x00, {"X.TXT"}, 0},
        {"C:\\CA+FE=.TXT", 0x00, {"CA_FE_~1.TXT"}, 0},
        {"C:\\x.y.z\\in.txt", 0x00, {"IN.TXT"}, 0},
        {"C:\\x.y.z", 0x10, {"XY~1.Z"}, 0},
        // Wildcards match DOS names: the blank makes no name, and * is no long name.
        {"C:\\my f*.txt", 0x00, {}, 0x12},
        {"C:\\progra*", 0x10, {"PROGRA~1"}, 0},
        {"C:\\Program Fil?", 0x10, {}, 0x12},
        {"C:\\Program Fil?\\App", 0x10, {}, 0x03},
        // Names DOS cuts, whose cut forms name nothing, are long names.
        {"C:\\longfilename.text", 0x00, {"LONGFI~1.TEX"}, 0},
        {"C:\\REPORT.HTML", 0x00, {"REPORT~1.HTM"}, 0},
        {"C:\\report.html", 0x00, {"REPORT~1.HTM"}, 0},
        {"C:\\Program Files\\Sub Folder\\notes.markdown", 0x00, {"NOTES~1.MAR"}, 0},
        {"C:\\program files\\sub folder", 0x10, {"SUBFOL~1"}, 0},
        {"C:\\Program Files\\Sub Folder\\notes.mark", 0x00, {}, 0x12},
        {"C:\\Program Files\\Sub Folder\\notes.m*", 0x00, {}, 0x12},  // wildcards: DOS names
        // A cut that names an entry, and a valid 8.3 name, are DOS names alone.
        {"C:\\reporter.text", 0x00, {"REPORTER.TEX"}, 0},
        {"C:\\REPORT.HTM", 0x00, {}, 0x12},
        {"C:\\Programs", 0x10, {}, 0x12},
        {"C:\\Program Files\\App\\RUN.EXE.OLD", 0x00, {}, 0x02},
        {"C:\\Program Files \\App", 0x10, {}, 0x03},  // the blank is the name's
        {"C:\\ca+fe.txt", 0x00, {}, 0x02},
        {"C:\\My Data\\NOPE.TXT", 0x00, {}, 0x12},
        {"C:\\Your Data\\*.*", 0x10, {}, 0x03},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findAll(c.fileSpec, c.attributes), c.names) << c.fileSpec;
        if (c.names.empty()) {
            EXPECT_EQ(findFirst(c.fileSpec, c.attributes).error, c.error) << c.fileSpec;
        }
    }
    // The current folder by a long name, kept as DOS names.
    ASSERT_TRUE(setCurrentFolder("C:\\Program Files\\App"));
    EXPECT_EQ(findAll("C:*.EXE", 0), Names{"RUN.EXE"});
    EXPECT_EQ(findAll("..\\..\\my file.txt", 0), Names{"MYFILE~1.TXT"});
}

// Of two long names that differ in case only, on a host that tells them apart, the first in
// host-name order is the one a long name names; characters outside ASCII (here UTF-8 bytes,
// which no DOS name of an entry holds) make a long name even in an 8.3 name.
TEST_F(DosFindTest, LongNamesTakeTheFirstOfTwinsAndNamesOutsideAscii) {
    disk.file("Two Words", "1");
    disk.file("two words", "22");  // where the host does not tell case apart, the same file
    disk.file("r\xc3\xa9sum\xc3\xa9.txt", "333");
    int twins = 0;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
        twins += entry.path().filename() == "Two Words" || entry.path().filename() == "two words";
    const Found twin = findFirst("C:\\TWO WORDS", 0);
    EXPECT_EQ(twin.name, "TWOWOR~1");
    EXPECT_EQ(twin.size, twins == 2 ? 1u : 2u);
    EXPECT_EQ(findFirst("C:\\two words", 0).size, twin.size);
#ifndef _WIN32  // Windows reads these bytes in its ANSI code page
    const Found accented = findFirst("C:\\R\xc3\xa9SUM\xc3\xa9.TXT", 0);
    EXPECT_EQ(accented.name, "R__SUM~1.TXT");
    EXPECT_EQ(accented.size, 3u);
#endif
}

TEST_F(DosFindTest, TheLongestPathIsTakenWholeAndALongerOneRefused) {
    std::string name = "C:\\";
    // The prefix has 3 characters, the 118 rounds add 236 and the tail 20, which makes 259.
    for (int i = 0; i < 118; ++i) name += ".\\";
    name += "SUB\\..\\SUB\\INNER.DAT";
    ASSERT_EQ(name.size(), 259u);
    EXPECT_EQ(findAll(name.c_str(), 0), Names{"INNER.DAT"});
    // The same file, by a name two characters longer.
    EXPECT_EQ(findFirst(("C:\\.\\" + name.substr(3)).c_str(), 0).error, 0x03);
}

TEST_F(DosFindTest, PathsNeverLeaveTheDrivesFolder) {
    disk.file("outside/SECRET.TXT");
    disk.file("outside/inside/OWN.TXT");
    ASSERT_TRUE(VdmMapDrive('D', (disk.path() / "outside" / "inside").string().c_str()));
    // The third name climbs out and comes back to the very folder that is mapped, and is refused
    // all the same.
    for (const char* fileSpec : {"D:\\..\\SECRET.TXT", "D:..\\*.*", "D:\\..\\inside\\OWN.TXT",
                                 "D:\\.\\..\\..\\..\\..\\etc\\*.*", "D:/../SECRET.TXT"})
        EXPECT_EQ(findFirst(fileSpec, 0x16).error, 0x03) << fileSpec;
    EXPECT_EQ(findAll("D:*.*", 0x16), Names{"OWN.TXT"});
}

TEST_F(DosFindTest, ArbitraryNamesFindOnlyWhatTheDriveHolds) {
    disk.file("outside/SECRET.TXT");
    // Mapping C: again narrows it to SUB, so INNER.DAT is the one file it holds while SECRET.TXT
    // lies beside the mapped folder.
    ASSERT_TRUE(VdmMapDrive('C', (disk.path() / "SUB").string().c_str()));
    // The letters can spell INNER.DAT, and separators, dots and wildcards are frequent, so that
    // some random names do find something.
    const std::string alphabet = "\\/.:*?CcINERDAT~1 ";
    // A fixed seed gives the same 5000 names on each run. The unsigned product wraps by
    // definition, and the shift takes the high bits because the low ones of such a generator
    // repeat quickly.
    uint32_t seed = 12345;
    int found = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string name;
        const size_t length = ((seed = seed * 1103515245 + 12345) >> 16) % 40;
        for (size_t i = 0; i < length; ++i)
            name += alphabet[((seed = seed * 1103515245 + 12345) >> 16) % alphabet.size()];
        for (Found f = findFirst(name.c_str(), 0x16); f.ok; f = findNext(), ++found)
            EXPECT_TRUE(f.name == "." || f.name == ".." || f.name == "INNER.DAT" ||
                        f.attribute == 0x40)
                << name << " found " << f.name;
    }
    // Without this the test would also pass if no name ever found an entry.
    EXPECT_GT(found, 0);
}

TEST_F(DosFindTest, FindNextContinuesTheTasksLatestSearchUntilNoneIsLeft) {
    EXPECT_EQ(findFirst("C:\\A*.TXT", 0).name, "A.TXT");
    EXPECT_EQ(findNext().name, "AB.TXT");
    // The end is lasting: asking again after the last entry gives 0x12 once more.
    const Found end = findNext();
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.error, 0x12);
    EXPECT_EQ(findNext().error, 0x12);

    // A new search replaces the old; a reset ends it.
    findFirst("C:\\A*.TXT", 0);
    EXPECT_EQ(findFirst("C:\\R*.*", 0).name, "README.TXT");
    if (twins()) {
        EXPECT_EQ(findNext().name, "README~1.TXT");
    }
    // This search has more entries to give, so the failure after the reset shows that the search
    // was dropped, not used up.
    findFirst("C:\\*.*", 0);
    VdmReset();
    ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    EXPECT_EQ(findNext().error, 0x12);
}

// A time before 1980 has DOS's first date, even as the first a task describes: the time
// -1 is no sign of "nothing described yet".
TEST_F(DosFindTest, TimesBefore1980AreTheFirstDosDate) {
    using namespace std::chrono;
    std::filesystem::last_write_time(disk.path() / "A.TXT",
                                     file_clock::from_sys(system_clock::from_time_t(-1)));
    // Both start at values other than the expected ones, so the checks fail if the task never
    // stores its results.
    uint16_t date = 0, time = 1;
    // A new thread is a new task, which makes A.TXT the first entry it describes.
    std::thread task([&] {
        ASSERT_TRUE(findFirst("C:\\A.TXT", 0).ok);
        date = transferArea().date;
        time = transferArea().time;
    });
    task.join();
    // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below: 0,
    // 1 and 1 give 33.
    EXPECT_EQ(date, 1 << 5 | 1);  // 1 January 1980
    EXPECT_EQ(time, 0);
}

TEST_F(DosFindTest, EachTaskHasItsOwnTransferAreaAndSearch) {
    findFirst("C:\\A*.TXT", 0);
    std::vector<std::string> other;
    std::thread task([&] {
        EXPECT_NE(&transferArea(), nullptr);
        other = findAll("C:\\SUB\\*.*", 0x10);
    });
    task.join();
    EXPECT_EQ(other, (Names{".", "..", "INNER.DAT"}));
    // The other task ran a whole search meanwhile, yet this one goes on after A.TXT.
    EXPECT_EQ(findNext().name, "AB.TXT");
}

// Each ending task hands its state back while others run and end beside it: its state is
// destroyed at its thread's exit while its memory is still its own, and the others' state and
// the heap stay intact (under MinGW too, whose thread-local objects are freed before their
// destructors run).
TEST_F(DosFindTest, TasksThatEndMidSearchLeaveTheOthersIntact) {
    // This search stays open across all 200 tasks, and the last check continues it.
    findFirst("C:\\A*.TXT", 0);
    for (int round = 0; round < 25; ++round) {
        std::vector<std::thread> tasks;
        for (int t = 0; t < 8; ++t) {
            tasks.emplace_back([] {
                SETERRORMODE(1);
                EXPECT_EQ(findFirst("C:\\*.*", 0).error, 0);  // left held as the task ends
            });
        }
        for (auto& task : tasks) task.join();
    }
    // Each task set its own error mode to 1; this task's must still be 0.
    EXPECT_EQ(VdmTaskErrorMode(), 0u);
    EXPECT_EQ(findNext().name, "AB.TXT");
}

TEST_F(DosFindTest, RelativePathsStartAtTheDrivesCurrentFolder) {
    ASSERT_TRUE(setCurrentFolder("C:\\SUB"));
    EXPECT_EQ(findAll("C:*.DAT", 0), Names{"INNER.DAT"});
    EXPECT_EQ(findAll("..\\A.TXT", 0), Names{"A.TXT"});
    EXPECT_EQ(findAll("\\ABC", 0), Names{"ABC"});
    EXPECT_FALSE(setCurrentFolder("C:\\.."));
    EXPECT_EQ(findAll("INNER.DAT", 0), Names{"INNER.DAT"});
}

TEST_F(DosFindTest, AliasesStayTheSameWhileTheFolderDoesAndAvoidRealNames) {
    // The real file takes the name that "my file.txt" had as its alias, so the alias moves on to
    // ~2.
    disk.file("MYFILE~1.TXT");
    EXPECT_EQ(findAll("C:\\MYFILE~?.TXT", 0), (Names{"MYFILE~1.TXT", "MYFILE~2.TXT"}));
    EXPECT_EQ(findAll("C:\\MYFILE~?.TXT", 0), (Names{"MYFILE~1.TXT", "MYFILE~2.TXT"}));
    // With the file from SetUp this makes twelve. A two-digit number leaves room for only five
    // letters, LONGF~12, to stay within eight characters.
    for (int i = 0; i < 11; ++i) disk.file("longfilename" + std::to_string(i) + ".text");
    const Names names = findAll("C:\\LONG*.TEX", 0);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.back(), "LONGF~12.TEX");
}

}  // namespace
