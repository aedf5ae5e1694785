// On Windows the DOS runs over Windows' own drives: each answer of DRIVELIB is compared with
// what Windows itself answers for the same path in the same process. The prefix that
// scripts/wine-prefix makes has C:, a second drive X: on a folder of its own and Y:.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos_requests.h"
#include "drivelib.h"
#include "temp_folder.h"
#include "vdm.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSecond = 'X';

// EXIST's answer as Windows gives it: an ordinary file or folder matches, a hidden or system
// one does not; a name with wildcards matches when any entry does.
int16_t windowsExist(const std::string& ansi) {
    WIN32_FIND_DATAA found;
    if (ansi.find_first_of("*?") != std::string::npos) {
        const HANDLE search = FindFirstFileA(ansi.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return 0;
        bool any = false;
        do {
            const std::string name = found.cFileName;
            any |= name != "." && name != ".." &&
                   !(found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
        } while (!any && FindNextFileA(search, &found));
        FindClose(search);
        return any ? -1 : 0;
    }
    const DWORD attributes = GetFileAttributesA(ansi.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    return attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) ? 0 : -1;
}

std::optional<std::string> ansiOf(const std::wstring& wide) {
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0,
                                         nullptr, &lost);
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, ansi.data(), size, nullptr,
                        nullptr);
    if (lost || size == 0) return std::nullopt;
    ansi.pop_back();
    return ansi;
}

// The short name Windows gives a full path, in the ANSI code page; empty for none.
std::string shortPathOf(const fs::path& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD size = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
    if (size == 0 || size >= MAX_PATH) return {};
    return ansiOf(buffer).value_or(std::string());
}

std::wstring currentFolder() {
    wchar_t path[MAX_PATH];
    return std::wstring(path, GetCurrentDirectoryW(MAX_PATH, path));
}

// The folder Windows keeps for a drive ("X:" in full), without a backslash that ends it.
std::wstring driveFolder(char letter) {
    const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', 0};
    wchar_t full[MAX_PATH];
    std::wstring path(full, GetFullPathNameW(drive, MAX_PATH, full, nullptr));
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

bool setCurrentFolder(const char* path) {
    VdmRegisters regs{};
    regs.eax = 0x3B00;
    regs.ds_dx = path;
    DOS3CALL(&regs);
    return !(regs.flags & VDM_CARRY);
}

int16_t driveNumber(char letter) {
    return static_cast<int16_t>(letter - 'A' + 1);
}

// Windows' sizes as DOS reports them: 512-byte sectors, the smallest cluster of up to 64 of
// them that keeps the count of clusters within 16 bits, at most 65535 clusters.
struct Space {
    int64_t size, free;
};
Space dosSpace(uint64_t total, uint64_t free) {
    uint64_t cluster = 512;
    while (cluster < 512 * 64 && total / cluster > 0xFFFF) cluster *= 2;
    const uint64_t clusters = std::min<uint64_t>(total / cluster, 0xFFFF);
    return {static_cast<int64_t>(clusters * cluster),
            static_cast<int64_t>(std::min(free / cluster, clusters) * cluster)};
}

std::optional<Space> windowsSpace(char letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    ULARGE_INTEGER available, total;
    if (!GetDiskFreeSpaceExW(root, &available, &total, nullptr)) return std::nullopt;
    return dosSpace(total.QuadPart, available.QuadPart);
}

bool secondDriveIsThere() {
    return GetDriveTypeA("X:\\") == DRIVE_FIXED;
}

// Every test starts from Windows' view with the process at C:\ and leaves the process's
// current folders as it found them.
class WindowsDrivesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = currentFolder();
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
        SetEnvironmentVariableW(L"=X:", nullptr);
        VdmReset();
    }
    void TearDown() override {
        VdmReset();
        SetEnvironmentVariableW(L"=X:", nullptr);
        SetCurrentDirectoryW(start_.c_str());
    }

    // A folder of the test's own on the second drive, its path as Windows names it.
    std::string secondFolder() {
        if (second_.empty()) {
            // An 8.3 name, which the DOS and Windows both take as it is.
            second_ = "X:\\VB" + std::to_string(GetCurrentProcessId() % 1000000);
            fs::remove_all(second_);
            fs::create_directories(second_ + "\\INNER");
            std::ofstream(second_ + "\\ONLY.TXT") << "only";
        }
        return second_;
    }
    void removeSecondFolder() {
        if (!second_.empty()) fs::remove_all(second_);
        second_.clear();
    }

    struct Row {
        const char* what;
        std::string name;     // given to EXIST
        std::string windows;  // given to Windows, when it differs
        int16_t expected;
    };
    void expectRows(const std::vector<Row>& rows) {
        for (const auto& row : rows) {
            const std::string& windows = row.windows.empty() ? row.name : row.windows;
            EXPECT_EQ(EXIST(row.name.c_str()), windowsExist(windows))
                << row.what << ": " << row.name;
            EXPECT_EQ(EXIST(row.name.c_str()), row.expected) << row.what << ": " << row.name;
        }
    }

    std::wstring start_;
    std::string second_;
};

TEST_F(WindowsDrivesTest, ExistAgreesWithWindowsOnItsOwnDrives) {
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    const int16_t onlyIn32 = wow64 ? -1 : 0;
    const int16_t onlyIn64 = wow64 ? 0 : -1;
    expectRows({
        {"a file of the Windows folder", "C:\\WINDOWS\\WIN.INI", "", -1},
        {"the same in lower case", "c:\\windows\\win.ini", "", -1},
        {"a missing name", "C:\\WINDOWS\\NOSUCH.INI", "", 0},
        {"a folder without a trailing backslash", "C:\\WINDOWS", "", -1},
        {"a wildcard", "C:\\WINDOWS\\*.INI", "", -1},
        {"relative to the process's current folder", "WINDOWS\\WIN.INI", "", -1},
        {"relative, missing", "WIN.INI", "", 0},
        {"a missing folder", "C:\\NOSUCH\\WIN.INI", "", 0},
        // In a 32-bit process on 64-bit Windows, system32 is the 32-bit system folder, except
        // for the folders Windows exempts.
        {"exempt from redirection", "C:\\windows\\system32\\drivers\\etc\\hosts", "", -1},
        {"an exempt folder, no backslash after it", "C:\\windows\\system32\\drivers\\etc", "", -1},
        {"redirected away", "C:\\windows\\system32\\drivers\\*.*", "", onlyIn64},
        {"a redirected folder Windows lacks", "C:\\windows\\system32\\drivers", "", onlyIn64},
        // A 32-bit process reaches the 64-bit system folder as sysnative, a name no folder lists.
        {"the 64-bit system folder", "C:\\windows\\sysnative", "", onlyIn32},
        {"a file in it", "C:\\windows\\sysnative\\drivers\\etc\\hosts", "", onlyIn32},
        {"a search in it", "C:\\windows\\sysnative\\drivers\\etc\\*.*", "", onlyIn32},
        {"missing in it", "C:\\windows\\sysnative\\NOSUCH.INI", "", 0},
        // Files of one view only, in Wine's prefix.
        {"a 64-bit system file", "C:\\WINDOWS\\SYSTEM32\\CONHOST.EXE", "", onlyIn64},
        {"a 32-bit system file", "C:\\WINDOWS\\SYSTEM32\\COMMDLG.DLL", "", onlyIn32},
    });
}

// A folder of C:\ with a file in it, made for one test and removed after it.
struct OwnFolder {
    fs::path path;
    explicit OwnFolder(const fs::path& where) : path(where) {
        fs::remove_all(path);
        fs::create_directories(path / L"INNER");
        std::ofstream(path / L"README.TXT") << "text";
    }
    ~OwnFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

// Every form of path Windows takes, answered as Windows answers it; a root, which EXIST
// searches as root\*.*, beside Windows' own search there.
TEST_F(WindowsDrivesTest, PathFormsAreWindowsOwn) {
    const OwnFolder forms(L"C:\\Path Forms");
    for (const auto& [name, attributes] : {std::pair{L"HIDDEN.TXT", FILE_ATTRIBUTE_HIDDEN},
                                           std::pair{L"SYSTEM.TXT", FILE_ATTRIBUTE_SYSTEM},
                                           std::pair{L"LOCKED.TXT", FILE_ATTRIBUTE_READONLY}}) {
        std::ofstream(forms.path / name) << "text";
        ASSERT_TRUE(SetFileAttributesW((forms.path / name).c_str(), attributes));
    }
    expectRows({
        {"a hidden file", "C:\\Path Forms\\HIDDEN.TXT", "", 0},
        {"a system file", "C:\\Path Forms\\SYSTEM.TXT", "", 0},
        {"a read-only file", "C:\\Path Forms\\LOCKED.TXT", "", -1},
        {"a doubled separator at the root", "C:\\\\WINDOWS\\WIN.INI", "", -1},
        {"a doubled separator inside", "C:\\WINDOWS\\\\WIN.INI", "", -1},
        {"forward separators, doubled", "C://WINDOWS//WIN.INI", "", -1},
        {"\\\\?\\ before a drive", "\\\\?\\C:\\WINDOWS\\WIN.INI", "", -1},
        {"\\\\?\\ before a missing name", "\\\\?\\C:\\WINDOWS\\NOSUCH.INI", "", 0},
        {"\\\\.\\ before a drive", "\\\\.\\C:\\WINDOWS\\WIN.INI", "", -1},
        {"a folder and \\.", "C:\\WINDOWS\\.", "", -1},
        {"a folder and \\.\\", "C:\\WINDOWS\\.\\", "", -1},
        {"a folder and \\..", "C:\\WINDOWS\\SYSTEM32\\..", "", -1},
        {"a folder and a backslash", "C:\\WINDOWS\\", "", -1},
        {"a relative folder and a backslash", "WINDOWS\\", "", -1},
        {"a long folder name and a backslash", "C:\\Path Forms\\", "", -1},
        {"a missing folder and a backslash", "C:\\NOSUCH\\", "", 0},
        {"a file and a backslash", "C:\\WINDOWS\\WIN.INI\\", "", 0},
        {"a missing folder and \\..", "C:\\NOSUCH\\..\\WINDOWS\\WIN.INI", "", -1},
        {"\\.. at the root", "C:\\..\\WINDOWS\\WIN.INI", "", -1},
        {"a blank ending a folder's name", "C:\\Path Forms \\README.TXT", "", 0},
        {"the folder without it", "C:\\Path Forms\\README.TXT", "", -1},
        {"a blank ending the last name", "C:\\Path Forms ", "", -1},
        {"a share no server holds", "\\\\NOSUCHSERVER\\share\\WIN.INI", "", 0},
        {"the root", "C:\\", "C:\\*", -1},
        {"the root by \\..", "C:\\WINDOWS\\..", "C:\\*", -1},
        {"the root by \\.", "C:\\.", "C:\\*", -1},
    });
    // The DOS's attributes of what Windows answers for.
    EXPECT_EQ(findFirst("C:\\Path Forms\\HIDDEN.TXT", 0x02).attribute, 0x22);
    EXPECT_EQ(findFirst("C:\\Path Forms\\LOCKED.TXT", 0x00).attribute, 0x21);
    EXPECT_EQ(findFirst("C:\\Path Forms\\NOSUCH.TXT", 0x00).error, 0x12);
    EXPECT_EQ(findFirst("C:\\No Such Forms\\README.TXT", 0x00).error, 0x03);
    EXPECT_EQ(findFirst("C:\\Path Forms\\INNER\\", 0x10).name, "INNER");
    SetFileAttributesW((forms.path / L"LOCKED.TXT").c_str(), FILE_ATTRIBUTE_NORMAL);
    // The drive-number functions are as they were: 0 is the current drive.
    EXPECT_EQ(DISKSIZE(0), DISKSIZE(3));
}

// On a mapped drive the same forms name what they name on Windows.
TEST_F(WindowsDrivesTest, PathFormsOnAMappedDriveAreWindowsOwn) {
    TempFolder disk;
    disk.file("SUB\\X.TXT", "x");
    disk.folder("EMPTY");
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    const std::string real = disk.str();
    expectRows({
        {"a doubled separator at the root", "D:\\\\SUB\\X.TXT", real + "\\\\SUB\\X.TXT", -1},
        {"a doubled separator inside", "D:\\SUB\\\\X.TXT", real + "\\SUB\\\\X.TXT", -1},
        {"a folder and \\.", "D:\\SUB\\.", real + "\\SUB\\.", -1},
        {"a folder and \\..", "D:\\SUB\\..\\EMPTY", real + "\\SUB\\..\\EMPTY", -1},
        {"an empty folder and a backslash", "D:\\EMPTY\\", real + "\\EMPTY\\", -1},
        {"a file and a backslash", "D:\\SUB\\X.TXT\\", real + "\\SUB\\X.TXT\\", 0},
    });
}

// Characters of a double-byte code page (932 here, where the windows_test_cp932 run sets
// Wine's locale) whose trail byte is a backslash: \u8868 (95 5C), \u30bd (83 5C), \u80fd
// (94 5C), \u4e88 (97 5C). Each is one character in every part of a path, on Windows' drive and
// on a mapped one. Wildcards match DOS names, which are ASCII: those in these rows stand in
// ASCII parts of the names.
TEST_F(WindowsDrivesTest, DoubleByteCharactersAreWholeCharacters) {
    if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
    const std::wstring soft = L"\u30bd\u30d5\u30c8", show = L"\u8868\u793a",
                       function = L"\u529f\u80fd", plan = L"\u4e88\u5b9a";
    const OwnFolder data(L"C:\\" + soft);
    const OwnFolder other(L"C:\\" + show);
    std::ofstream(data.path / (show + L".TXT")) << "text";
    fs::create_directories(other.path / function);
    std::ofstream(other.path / function / L"README.TXT") << "text";
    const auto ansi = [](const std::wstring& wide) { return *ansiOf(wide); };
    ASSERT_EQ(ansi(show).substr(0, 2), "\x95\x5C");
    const std::string C = "C:\\";
    expectRows({
        {"a folder", C + ansi(soft), "", -1},
        {"a file in it", C + ansi(soft) + "\\README.TXT", "", -1},
        {"a folder whose name ends in 5C", C + ansi(show), "", -1},
        {"a file in it", C + ansi(show) + "\\README.TXT", "", -1},
        {"a folder in it", C + ansi(show) + "\\" + ansi(function), "", -1},
        {"a file there", C + ansi(show) + "\\" + ansi(function) + "\\README.TXT", "", -1},
        {"a file whose name holds 5C", C + ansi(soft) + "\\" + ansi(show) + ".TXT", "", -1},
        {"a missing one", C + ansi(soft) + "\\" + ansi(plan) + ".TXT", "", 0},
        {"a wildcard in the folder", C + ansi(soft) + "\\*.TXT", "", -1},
        {"a wildcard below two", C + ansi(show) + "\\" + ansi(function) + "\\*.*", "", -1},
        {"a wildcard missing", C + ansi(soft) + "\\*.DOC", "", 0},
        {"the folder and a backslash", C + ansi(show) + "\\", "", -1},
        {"the folder and \\.", C + ansi(show) + "\\.", "", -1},
    });
    // A mapped drive: its folder named in the code page, names in it likewise.
    TempFolder disk;
    fs::create_directories(disk.path() / show / function);
    std::ofstream(disk.path() / show / (plan + L".TXT")) << "text";
    std::ofstream(disk.path() / show / function / L"README.TXT") << "text";
    const std::string mapped = ansi((disk.path() / show).wstring());
    ASSERT_TRUE(VdmMapDrive('D', mapped.c_str()));
    expectRows({
        {"a file on a mapped drive", "D:\\" + ansi(plan) + ".TXT",
         mapped + "\\" + ansi(plan) + ".TXT", -1},
        {"a folder there", "D:\\" + ansi(function), mapped + "\\" + ansi(function), -1},
        {"a file in it", "D:\\" + ansi(function) + "\\README.TXT",
         mapped + "\\" + ansi(function) + "\\README.TXT", -1},
        {"a wildcard there", "D:\\*.TXT", mapped + "\\*.TXT", -1},
        {"a missing file", "D:\\" + ansi(show) + ".TXT", mapped + "\\" + ansi(show) + ".TXT", 0},
    });
    // The DOS shows ASCII names: the cut of a long name never splits a character.
    EXPECT_EQ(findFirst(("D:\\" + ansi(plan) + ".TXT").c_str(), 0).name, "__~1.TXT");
}

// No alias is a short name Windows gives another entry of the folder: a folder whose short name
// has the form of the hundredth or later alias of its base (under Wine, made of a hash of its
// long name, which its volume does not keep) beside files whose aliases count up past it.
TEST_F(WindowsDrivesTest, NoAliasIsAShortNameWindowsGivesAnotherEntry) {
    const OwnFolder aliases(L"C:\\Alias Collision");
    std::wstring folder;
    unsigned number = 0;
    for (int k = 0; k < 5000 && !number; ++k) {
        const std::wstring name = L"ABCD folder " + std::to_wstring(k);
        fs::create_directory(aliases.path / name);
        const std::string shortName = shortPathOf(aliases.path / name);
        const std::string last = shortName.substr(shortName.find_last_of('\\') + 1);
        if (last.size() == 8 && last.compare(0, 5, "ABCD~") == 0 && last[5] != '0' &&
            last.find_first_not_of("0123456789", 5) == std::string::npos) {
            folder = name;
            number = static_cast<unsigned>(std::stoul(last.substr(5)));
        } else {
            fs::remove(aliases.path / name);
        }
    }
    if (!number) GTEST_SKIP() << "no folder has a short name ABCD~NNN";
    // ABCDEF~1 to ~9, ABCDE~10 to ~99, ABCD~100 on: past the folder's number.
    for (unsigned i = 0; i <= number + 10; ++i)
        std::ofstream(aliases.path / (L"ABCDEF long " + std::to_wstring(1000 + i))) << "x";
    const std::string shortName = shortPathOf(aliases.path / folder);
    const std::string last = shortName.substr(shortName.find_last_of('\\') + 1);
    expectRows({
        {"the folder by its short name", shortName, "", -1},
        {"a file in it, missing", shortName + "\\README.TXT", "", 0},
    });
    EXPECT_EQ(findFirst(shortName.c_str(), 0x10).attribute, 0x10);
    EXPECT_FALSE(findFirst(shortName.c_str(), 0x00).ok);  // a folder, not a file of that alias
    const auto files = findAll("C:\\Alias Collision\\ABCD*", 0);
    EXPECT_EQ(files.size(), number + 11);
    EXPECT_EQ(std::count(files.begin(), files.end(), last), 0);
}

TEST_F(WindowsDrivesTest, CurrentDriveAndFoldersAreTheProcesssOwnAtEachRequest) {
    if (!secondDriveIsThere()) GTEST_SKIP() << "no second drive X: (scripts/wine-prefix makes one)";
    const std::string second = secondFolder();
    EXPECT_EQ(VdmCurrentDrive(), 'C');

    // The process moves off C:: the next request follows.
    ASSERT_TRUE(SetCurrentDirectoryA(second.c_str()));
    EXPECT_EQ(VdmCurrentDrive(), kSecond);
    expectRows({
        {"relative on the second drive", "ONLY.TXT", "", -1},
        {"a folder there", "INNER", "", -1},
        {"up and back", "..\\" + second.substr(3) + "\\ONLY.TXT", "", -1},
        {"C: at its own current folder, its root", "C:WINDOWS\\WIN.INI", "", -1},
    });
    EXPECT_EQ(DISKSIZE(0), DISKSIZE(driveNumber(kSecond)));
    EXPECT_EQ(DISKSERIAL(0), DISKSERIAL(driveNumber(kSecond)));

    // And back: C:\WINDOWS, as ChDrive and ChDir leave it.
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\WINDOWS"));
    EXPECT_EQ(VdmCurrentDrive(), 'C');
    expectRows({
        {"relative on C:", "WIN.INI", "", -1},
        {"the second drive's file no longer relative", "ONLY.TXT", "", 0},
        {"the second drive at its root", "X:ONLY.TXT", "", 0},
    });

    // The DOS sets a drive's folder where Windows keeps it: the process's for the current
    // drive, the drive's variable for another.
    ASSERT_TRUE(setCurrentFolder((second + "\\INNER").c_str()));
    EXPECT_EQ(driveFolder(kSecond), fs::path(second + "\\INNER").wstring());
    ASSERT_TRUE(setCurrentFolder("X:.."));
    EXPECT_EQ(driveFolder(kSecond), fs::path(second).wstring());
    expectRows({{"the second drive at the folder the DOS set", "X:ONLY.TXT", "", -1}});
    ASSERT_TRUE(setCurrentFolder("\\"));
    EXPECT_EQ(currentFolder(), L"C:\\");
    EXPECT_FALSE(setCurrentFolder("C:\\NOSUCH"));
    EXPECT_EQ(currentFolder(), L"C:\\");

    // Setting the current drive moves the process there, at the folder Windows keeps.
    ASSERT_TRUE(VdmSetCurrentDrive(kSecond));
    EXPECT_EQ(currentFolder(), fs::path(second).wstring());
    ASSERT_TRUE(VdmSetCurrentDrive('C'));
    EXPECT_EQ(currentFolder(), L"C:\\");

    // A mapped drive made current stays so until the process's current folder changes.
    TempFolder mapped;
    mapped.file("MAPPED.TXT");
    ASSERT_TRUE(VdmMapDrive('M', mapped.str().c_str()));
    ASSERT_TRUE(VdmSetCurrentDrive('M'));
    EXPECT_EQ(VdmCurrentDrive(), 'M');
    EXPECT_EQ(EXIST("MAPPED.TXT"), -1);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\WINDOWS"));
    EXPECT_EQ(VdmCurrentDrive(), 'C');
    VdmReset();
}

TEST_F(WindowsDrivesTest, TheDosHoldsNoFolderOfWindowsDrives) {
    if (!secondDriveIsThere()) GTEST_SKIP() << "no second drive X: (scripts/wine-prefix makes one)";
    const std::string second = secondFolder();
    ASSERT_TRUE(SetCurrentDirectoryA((second + "\\INNER").c_str()));
    EXPECT_EQ(EXIST("..\\*.TXT"), -1);  // the search goes on, in the folder
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    // Windows removes and renames the folders at once, while the search is the task's.
    ASSERT_TRUE(MoveFileA((second + "\\INNER").c_str(), (second + "\\MOVED").c_str()));
    ASSERT_TRUE(DeleteFileA((second + "\\ONLY.TXT").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((second + "\\MOVED").c_str()));
    EXPECT_TRUE(RemoveDirectoryA(second.c_str())) << GetLastError();
    EXPECT_EQ(EXIST(""), 0);
    removeSecondFolder();
}

// A folder's listing is kept by its path on Windows' own drives: a folder moved into its place,
// and a change whose folder's last-write time is put back (as unpacking tools do), are seen.
TEST_F(WindowsDrivesTest, AFolderInAnothersPlaceOrWithItsTimePutBackIsListedAfresh) {
    if (!secondDriveIsThere()) GTEST_SKIP() << "no second drive X: (scripts/wine-prefix makes one)";
    const std::string second = secondFolder();
    const std::string place = second + "\\PLACE", other = second + "\\OTHER";
    fs::create_directories(place);
    fs::create_directories(other);
    std::ofstream(place + "\\ONE.TXT") << "one";
    std::ofstream(other + "\\TWO.TXT") << "two";
    Sleep(100);  // past the file system's step, so that the listings are kept
    const std::string one = place + "\\ONE.*", two = place + "\\TWO.*", three = place + "\\THREE.*";
    ASSERT_EQ(EXIST(one.c_str()), -1);
    ASSERT_EQ(EXIST(two.c_str()), 0);
    ASSERT_TRUE(MoveFileA(place.c_str(), (second + "\\AWAY").c_str()));
    ASSERT_TRUE(MoveFileA(other.c_str(), place.c_str()));
    EXPECT_EQ(EXIST(one.c_str()), 0);
    EXPECT_EQ(EXIST(two.c_str()), -1);

    Sleep(100);
    ASSERT_EQ(EXIST(three.c_str()), 0);
    WIN32_FILE_ATTRIBUTE_DATA before;
    ASSERT_TRUE(GetFileAttributesExA(place.c_str(), GetFileExInfoStandard, &before));
    std::ofstream(place + "\\THREE.TXT") << "three";
    const HANDLE folder = CreateFileA(place.c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(folder, nullptr, nullptr, &before.ftLastWriteTime));
    CloseHandle(folder);
    WIN32_FILE_ATTRIBUTE_DATA after;
    ASSERT_TRUE(GetFileAttributesExA(place.c_str(), GetFileExInfoStandard, &after));
    ASSERT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
    EXPECT_EQ(EXIST(three.c_str()), -1);
    removeSecondFolder();
}

TEST_F(WindowsDrivesTest, DiskFactsAreWindowsOwn) {
    std::vector<char> letters = {'C'};
    if (secondDriveIsThere()) letters.push_back(kSecond);
    for (char letter : letters) {
        SCOPED_TRACE(letter);
        const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
        DWORD serial = 0;
        ASSERT_TRUE(GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(DISKSERIAL(driveNumber(letter)), static_cast<int32_t>(serial));
        // Other programs may write meanwhile: the DOS answers between two of Windows' answers.
        const auto before = windowsSpace(letter);
        const int32_t size = DISKSIZE(driveNumber(letter)), free = DISKFREE(driveNumber(letter));
        const auto after = windowsSpace(letter);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(size, before->size);
        EXPECT_GE(free, std::min(before->free, after->free));
        EXPECT_LE(free, std::max(before->free, after->free));
    }
    EXPECT_EQ(DISKSIZE(0), DISKSIZE(3));  // the process is at C:\.
    EXPECT_EQ(DISKSERIAL(0), DISKSERIAL(3));
}

// Names as Windows gives and takes them: its short names, long names with blanks, names in the
// ANSI code page and names beyond it, each asked of DRIVELIB and of Windows by the same ANSI
// bytes. C:\My Data is the test's own.
TEST_F(WindowsDrivesTest, ShortLongAndAnsiNamesAreWindowsOwn) {
    const fs::path data = L"C:\\My Data";
    const fs::path accentedFolder = data / L"Donn\u00e9es";
    const fs::path accentedFile = data / L"r\u00e9sum\u00e9.txt";
    const fs::path inAccented = accentedFolder / L"\u00e9t\u00e9.txt";
    const fs::path snowman = data / L"snow\u2603.txt";
    fs::remove_all(data);
    fs::create_directories(accentedFolder);
    for (const auto& file : {data / L"README.TXT", accentedFile, inAccented, snowman})
        std::ofstream(file) << "text";
    struct Removed {
        fs::path path;
        ~Removed() {
            std::error_code error;
            fs::remove_all(path, error);
        }
    } removed{data};

    const std::string programFiles = shortPathOf(L"C:\\Program Files");
    const std::string dataShort = shortPathOf(data);
    ASSERT_FALSE(programFiles.empty());
    ASSERT_FALSE(dataShort.empty());
    std::vector<Row> rows = {
        {"Windows' short name of a folder", programFiles, "", -1},
        {"Windows' short name of the test's folder", dataShort, "", -1},
        {"a file by its folder's short name", dataShort + "\\README.TXT", "", -1},
        {"a short name in lower case", CharLowerA(std::string(dataShort).data()), "", -1},
        {"a short name no entry has", "C:\\NOSUCH~1", "", 0},
        {"a file missing by its folder's short name", dataShort + "\\NOSUCH.TXT", "", 0},
        {"a long folder name with a blank", "C:\\Program Files", "", -1},
        {"a file below one", "C:\\My Data\\README.TXT", "", -1},
        {"the same in lower case", "c:\\my data\\readme.txt", "", -1},
        {"a long name missing", "C:\\My Data\\NO SUCH FILE.TXT", "", 0},
        {"below a long name missing", "C:\\No Such Folder\\README.TXT", "", 0},
        {"a name beyond the code page by its short name", shortPathOf(snowman), "", -1},
    };
    if (const auto folder = ansiOf(accentedFolder)) {
        rows.push_back({"a folder with accents", *folder, "", -1});
        rows.push_back({"a file with accents", *ansiOf(accentedFile), "", -1});
        rows.push_back({"a file with accents in it", *ansiOf(inAccented), "", -1});
        rows.push_back({"the folder by its short name", shortPathOf(accentedFolder), "", -1});
        rows.push_back({"the file by its short name", shortPathOf(accentedFile), "", -1});
        rows.push_back({"the file in it by short names", shortPathOf(inAccented), "", -1});
        rows.push_back(
            {"a name with accents missing", *ansiOf(data / L"r\u00e9sum\u00e9s.txt"), "", 0});
    }
    expectRows(rows);

    // An entry found by a name Windows gives shows under its DOS name among its folder's,
    // whichever name found it.
    const auto shown = [](const std::string& name) { return findFirst(name.c_str(), 0x10).name; };
    EXPECT_EQ(shown(programFiles), shown("C:\\Program Files"));
    EXPECT_EQ(shown(dataShort), shown("C:\\My Data"));
    const std::string snowmanShown = shown(shortPathOf(snowman));
    EXPECT_EQ(findAll("C:\\My Data\\SNOW*.TXT", 0), std::vector<std::string>{snowmanShown});
    // Every name the DOS shows is ASCII, no '?' nor a letter like another, and names its entry.
    const auto names = findAll("C:\\My Data\\*.*", 0x10);
    EXPECT_EQ(names.size(), 6u);  // ".", "..", the folder and three files
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return c > ' ' && c < 0x7F && c != '?' && c != '*';
        }));
        if (name != "." && name != "..") {
            EXPECT_EQ(EXIST(("C:\\My Data\\" + name).c_str()), -1);
        }
    }
}

// What no folder lists but Windows reaches by path shows under an 8.3 form of its name; a
// search there goes on as in any folder.
TEST_F(WindowsDrivesTest, FoldersNoListingShowsAreReachedByName) {
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_EQ(findFirst("C:\\windows\\system32\\drivers\\etc", 0x10).name, "ETC");
    // Windows' devices beyond DOS's own are no files to the DOS, though Windows finds them by
    // path; nor is a name its path functions read as the folder itself.
    EXPECT_EQ(EXIST("C:\\windows\\COM5"), 0);
    EXPECT_EQ(EXIST("C:\\windows\\..."), 0);
    EXPECT_EQ(EXIST("C:\\windows\\...\\WIN.INI"), 0);
    if (!wow64) return;  // sysnative is a 32-bit process's
    EXPECT_EQ(findFirst("C:\\windows\\sysnative", 0x10).name, "SYSNATIV");
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA("C:\\windows\\sysnative\\drivers\\etc\\*", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    size_t windows = 0;
    do {
        windows += !(found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Windows counts "." and "..", which EXIST skips.
    size_t dos = EXIST("C:\\windows\\sysnative\\drivers\\etc\\*.*") ? 1 : 0;
    while (dos > 0 && EXIST("")) ++dos;
    EXPECT_EQ(dos + 2, windows);
    // The process's current folder there, set by the DOS, names are found from.
    ASSERT_TRUE(setCurrentFolder("C:\\windows\\sysnative\\drivers"));
    expectRows({{"relative to a current folder no listing shows", "etc\\hosts",
                 "C:\\windows\\sysnative\\drivers\\etc\\hosts", -1}});
}

TEST_F(WindowsDrivesTest, MappedFolderNamesAreAnsiOrUtf16) {
    TempFolder disk;
    const std::wstring accented = (disk.path() / L"donn\u00e9es").wstring();
    const std::wstring snowman = (disk.path() / L"snow\u2603").wstring();
    for (const auto& folder : {accented, snowman}) {
        fs::create_directories(folder);
        std::ofstream(fs::path(folder) / L"r\u00e9sum\u00e9.txt") << "text";
    }
    const auto ansi = ansiOf(accented);
    if (!ansi) GTEST_SKIP() << "the ANSI code page holds no \u00e9";
    const std::string utf8 = disk.str() +
                             "\\donn\xC3\xA9"
                             "es";

    struct Case {
        const char* what;
        int mapped;  // VdmMapDrive's answer
        std::function<int()> map;
        std::string windows;  // the folder as Windows' ...A functions name it; empty: none
    } cases[] = {
        {"ANSI bytes", 1, [&] { return VdmMapDrive('D', ansi->c_str()); }, *ansi},
        {"UTF-16", 1, [&] { return VdmMapDriveW('D', accented.c_str()); }, *ansi},
        {"UTF-8 bytes name another folder", 0, [&] { return VdmMapDrive('D', utf8.c_str()); },
         utf8},
        {"UTF-16 beyond the code page", 1, [&] { return VdmMapDriveW('D', snowman.c_str()); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VdmReset();
        ASSERT_EQ(c.map(), c.mapped);
        if (!c.windows.empty()) {
            EXPECT_EQ(c.mapped, windowsExist(c.windows) ? 1 : 0);
        }
        if (!c.mapped) continue;
        EXPECT_EQ(EXIST("D:\\*.TXT"), -1);
        EXPECT_EQ(EXIST("D:\\NOSUCH.TXT"), 0);
        if (!c.windows.empty()) {
            EXPECT_EQ(windowsExist(c.windows + "\\*.TXT"), -1);
            EXPECT_EQ(windowsExist(c.windows + "\\NOSUCH.TXT"), 0);
        }
    }
    // Back to Windows' view, which has no D:.
    VdmReset();
    EXPECT_EQ(GetDriveTypeA("D:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(DISKSIZE(4), -1);
    EXPECT_EQ(EXIST("D:\\*.*"), 0);
}

TEST_F(WindowsDrivesTest, AMappedLetterStandsOverWindowsDriveUntilTheReset) {
    TempFolder disk;
    disk.file("MINE.TXT");
    ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    EXPECT_EQ(EXIST("C:\\WINDOWS\\WIN.INI"), 0);
    EXPECT_EQ(EXIST("C:\\MINE.TXT"), -1);
    EXPECT_EQ(EXIST("MINE.TXT"), -1);  // the process is on C:, now the mapped one, at its root
    VdmReset();
    expectRows({
        {"Windows' C: again", "C:\\WINDOWS\\WIN.INI", "", -1},
        {"the mapped folder's file gone", "C:\\MINE.TXT", "", 0},
    });
}

// In a mapped folder the DOS's own names stand, and Windows' short names, which Windows finds
// the entries by, find them too, under those names.
TEST_F(WindowsDrivesTest, WindowsShortNamesFindEntriesOfAMappedFolder) {
    TempFolder disk;
    disk.file("Long Name.txt", "1");
    disk.file("Long Folder/INNER.TXT", "22");
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    const auto shortName = [&](const char* name) {
        const std::string path = shortPathOf(disk.path() / name);
        return path.substr(path.find_last_of('\\') + 1);
    };
    const std::string file = shortName("Long Name.txt"), folder = shortName("Long Folder");
    ASSERT_FALSE(file.empty());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(findFirst(("D:\\" + file).c_str(), 0).name, "LONGNA~1.TXT");
    EXPECT_EQ(findFirst(("D:\\" + folder).c_str(), 0x10).name, "LONGFO~1");
    EXPECT_EQ(findFirst(("D:\\" + folder + "\\INNER.TXT").c_str(), 0).size, 2u);
    EXPECT_EQ(findAll("D:\\*.*", 0x10), (std::vector<std::string>{"LONGFO~1", "LONGNA~1.TXT"}));
}

// Wine shows a Unix link to a file as the file itself; scripts/wine-prefix leaves links in
// X:\LINKS\INSIDE, to a file and a folder in X:\LINKS\OUTSIDE.
TEST_F(WindowsDrivesTest, LinksInAMappedFolderAreLeftOut) {
    if (GetFileAttributesA("X:\\LINKS\\INSIDE\\LINK.TXT") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no links in X:\\LINKS\\INSIDE (scripts/wine-prefix makes them)";
    ASSERT_TRUE(VdmMapDrive('D', "X:\\LINKS\\INSIDE"));
    EXPECT_EQ(findAll("D:\\*.*", 0x10), std::vector<std::string>{"PLAIN.TXT"});
    EXPECT_EQ(EXIST("D:\\LINK.TXT"), 0);
    EXPECT_EQ(EXIST("D:\\SIBLING.TXT"), 0);  // a link to the file beside it
    EXPECT_EQ(EXIST("D:\\LINKDIR\\DEEP.TXT"), 0);
    EXPECT_EQ(EXIST("D:\\LINKDIR"), 0);
    // On Windows' own drive the DOS sees what Windows shows, links followed.
    expectRows({
        {"a link to a file", "X:\\LINKS\\INSIDE\\LINK.TXT", "", -1},
        {"through a link to a folder", "X:\\LINKS\\INSIDE\\LINKDIR\\DEEP.TXT", "", -1},
    });
}

}  // namespace
