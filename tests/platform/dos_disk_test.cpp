/*
 * Runs the DOS disk requests and the host's drive calls against a C: drive that is a fresh
 * temporary folder. The fixture resets the machine and maps the folder before each test, and
 * resets again after it, so mappings, error mode and handler do not pass from one test to the
 * next. Requests go through the helpers of dos_requests.h, and the tests compare their register
 * values with what the host set up. Handler stands in for a program's critical error routine and
 * records how it was called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "dos_requests.h"
#include "temp_folder.h"

namespace {

class DosDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VdmReset();
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    }
    void TearDown() override { VdmReset(); }  // the handler too; drives let go of folders
    TempFolder disk;
};

// Counts its calls and answers as told; on retry it puts a disk into the drive first.
struct Handler {
    int calls = 0;
    int answer = VDM_CRITICAL_FAIL;
    std::string folder;
    char letter = 0;
    // The callback is a plain function, so the object that keeps the count and the answer arrives
    // through the context pointer given at registration.
    static int handle(char letter, void* context) {
        auto* self = static_cast<Handler*>(context);
        ++self->calls;
        self->letter = letter;
        if (self->answer == VDM_CRITICAL_RETRY) VdmMapDrive(letter, self->folder.c_str());
        return self->answer;
    }
};

TEST_F(DosDiskTest, FreeSpaceIsReportedInDosGeometry) {
    const uint64_t total = std::filesystem::space(disk.path()).capacity;
    // 0 is the current drive, which is C: after a reset, and 3 is C: by number. 259 is 0x103,
    // whose low byte is again 3.
    for (uint16_t drive : {0, 3, 259}) {
        const Space s = freeSpace(drive);
        EXPECT_EQ(s.cx, 512) << drive;
        EXPECT_LE(s.ax, 64) << drive;
        EXPECT_LE(s.bx, s.dx) << drive;
        // Sectors per cluster times bytes per sector times clusters. The largest geometry gives 64
        // * 512 * 65535 = 2147450880 bytes, so a bigger host disk must report exactly that
        // ceiling.
        const uint64_t reported = uint64_t{s.ax} * s.cx * s.dx;
        EXPECT_LE(reported, std::min<uint64_t>(total, 2147450880u)) << drive;
        if (total >= 2147450880u) {
            EXPECT_EQ(s.ax, 64);
            EXPECT_EQ(s.dx, 65535);
        }
    }
    ASSERT_TRUE(VdmSetDriveGeometry('C', 512, 64, 65535, 1000));
    const Space fixed = freeSpace(3);
    EXPECT_EQ(fixed.ax, 64);
    EXPECT_EQ(fixed.bx, 1000);
    EXPECT_EQ(fixed.cx, 512);
    EXPECT_EQ(fixed.dx, 65535);
    // 11 free clusters out of 10 are refused, and so is a drive that is not mapped.
    EXPECT_FALSE(VdmSetDriveGeometry('C', 512, 1, 10, 11));
    EXPECT_FALSE(VdmSetDriveGeometry('Q', 512, 1, 10, 1));
}

TEST_F(DosDiskTest, InvalidAndNotReadyDrivesAnswerFFFF) {
    // Drive numbers count from 1 = A:, so 26 is Z: and 27 is past the last letter.
    for (uint16_t drive : {1, 2, 4, 26, 27, 255}) EXPECT_EQ(freeSpace(drive).ax, 0xFFFF) << drive;
    ASSERT_TRUE(VdmSetDriveNotReady('C', 1));
    EXPECT_EQ(freeSpace(3).ax, 0xFFFF);
    ASSERT_TRUE(VdmSetDriveNotReady('C', 0));
    EXPECT_NE(freeSpace(3).ax, 0xFFFF);
    EXPECT_FALSE(VdmSetDriveNotReady('A', 0));  // the floppy has no disk to make ready
}

TEST_F(DosDiskTest, CriticalErrorsReachTheHandlerUnlessTheErrorModeFailsThem) {
    Handler handler;
    VdmSetCriticalErrorHandler(&Handler::handle, &handler);
    EXPECT_EQ(freeSpace(1).ax, 0xFFFF);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(handler.letter, 'A');

    // Bit 0 of the mode makes critical errors fail at once, so the count stays at 1 through the
    // next two requests.
    const uint16_t old = SETERRORMODE(0x8001);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(VdmTaskErrorMode(), 0x8001u);
    EXPECT_EQ(freeSpace(1).ax, 0xFFFF);
    EXPECT_FALSE(findFirst("A:*.*", 0x10).ok);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(SETERRORMODE(old), 0x8001);

    // Retry after the disk went in.
    handler.answer = VDM_CRITICAL_RETRY;
    handler.folder = disk.str();
    // The handler maps the folder to A: before it answers, so the repeated request succeeds and
    // one more call is enough.
    EXPECT_NE(freeSpace(1).ax, 0xFFFF);
    EXPECT_EQ(handler.calls, 2);
}

TEST_F(DosDiskTest, OnlyAFolderThatCanBeListedBecomesADrive) {
    disk.file("FILE.TXT");
    disk.folder("SHUT/INSIDE");
    struct Case {
        std::filesystem::path folder;
        bool mapped;
    } cases[] = {
        {disk.path(), true},
        {disk.path() / "missing", false},
        {disk.path() / "FILE.TXT", false},
        {disk.path() / "FILE.TXT" / "SUB", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VdmMapDrive('F', c.folder.string().c_str()), c.mapped) << c.folder;
#ifndef _WIN32
    // Not to be listed, and listed but its entries not to be read; permissions bind only a
    // process that is not the superuser.
    using std::filesystem::perms;
    for (perms shut : {perms::owner_write, perms::owner_read}) {
        std::filesystem::permissions(disk.path() / "SHUT", shut);
        EXPECT_EQ(VdmMapDrive('F', (disk.str() + "/SHUT").c_str()), geteuid() == 0);
        // Full permissions come back so that the folder can be deleted with the rest of the disk.
        std::filesystem::permissions(disk.path() / "SHUT", perms::owner_all);
    }
#endif
}

// The wide entry point takes UTF-16 on every host; a lone surrogate names no folder.
TEST_F(DosDiskTest, WideFolderNamesAreUtf16) {
    // The last character lies above U+FFFF and takes a surrogate pair, which must be read as one
    // character.
    const std::u16string name = u"donn\u00e9es \u2603 \U0001F600";
    const std::filesystem::path folder = disk.path() / name;
    std::filesystem::create_directories(folder / "INSIDE");
    const auto wide = [](const std::u16string& text) {
        return reinterpret_cast<const VdmWideChar*>(text.c_str());
    };
    struct Case {
        std::u16string folder;
        int mapped;
    } cases[] = {
        {folder.u16string(), 1},
        {disk.path().u16string() + u"/\xD800", 0},
        {disk.path().u16string() + u"/\xDC00x", 0},
    };
    for (const auto& c : cases) {
        // Without this, F: from the first case would still be mapped and the search could succeed
        // for a refused name.
        VdmReset();
        EXPECT_EQ(VdmMapDriveW('F', wide(c.folder)), c.mapped);
        EXPECT_EQ(findFirst("F:\\*.*", 0x10).ok, c.mapped == 1);
    }
    EXPECT_EQ(VdmMapDriveW('F', nullptr), 0);
}

TEST_F(DosDiskTest, CurrentDriveIsCUntilTheHostChangesIt) {
    EXPECT_EQ(VdmCurrentDrive(), 'C');
    TempFolder other;
    other.file("ONLY.TXT");
    ASSERT_TRUE(VdmMapDrive('e', other.str().c_str()));
    ASSERT_TRUE(VdmSetCurrentDrive('e'));
    EXPECT_EQ(VdmCurrentDrive(), 'E');
    // The name has no drive letter, so the search runs on the current drive, now E:.
    EXPECT_EQ(findAll("*.*", 0), std::vector<std::string>{"ONLY.TXT"});
    EXPECT_FALSE(VdmSetCurrentDrive('Q'));
    EXPECT_FALSE(VdmSetCurrentDrive('1'));
    EXPECT_FALSE(VdmMapDrive('F', (disk.path() / "missing").string().c_str()));
    EXPECT_FALSE(VdmMapDrive('@', disk.str().c_str()));
    EXPECT_FALSE(VdmMapDrive('F', nullptr));
    // The local folder is destroyed before TearDown runs, so E: has to let go of it here.
    VdmReset();
    EXPECT_EQ(VdmCurrentDrive(), 'C');
}

}  // namespace
