// A drive stays on the folder that was mapped, whatever later becomes of that folder's path.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "dos_requests.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(DosMappedFolderTest, RenamingReplacingOrDeletingThePathNeverRedirectsTheDrive) {
    // What happens to the mapped folder's path; another folder, OTHER, stands beside it. A
    // host may refuse to rename or delete a folder in use (Windows does, as for a current
    // folder): then the drive plainly stays on it. Each answers what became of the folder.
    enum Outcome { Kept, Deleted, Emptied };  // emptied: its files deleted, then refused
    using Change = Outcome (*)(const fs::path& mapped, const fs::path& other);
    struct Case {
        const char* what;
        Change change;
    } cases[] = {
        {"renamed",
         [](const fs::path& m, const fs::path&) {
             std::error_code refused;
             fs::rename(m, m.string() + ".old", refused);
             return Kept;
         }},
        {"renamed, a folder made in its place",
         [](const fs::path& m, const fs::path&) {
             std::error_code refused;
             fs::rename(m, m.string() + ".old", refused);
             if (!refused) {
                 fs::create_directories(m / "SUB");
                 std::ofstream(m / "OTHER.TXT");
             }
             return Kept;
         }},
        // Where the host makes links (not Wine): the link is not followed either way.
        {"renamed, a link to the other folder in its place",
         [](const fs::path& m, const fs::path& other) {
             std::error_code refused;
             fs::rename(m, m.string() + ".old", refused);
             if (!refused) fs::create_directory_symlink(other, m, refused);
             return Kept;
         }},
        {"deleted",
         [](const fs::path& m, const fs::path&) {
             std::error_code refused;
             fs::remove_all(m, refused);
             return refused ? Emptied : Deleted;
         }},
        {"deleted, the other folder renamed into its place",
         [](const fs::path& m, const fs::path& other) {
             std::error_code refused;
             fs::remove_all(m, refused);
             if (!refused) fs::rename(other, m);
             return refused ? Emptied : Deleted;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VdmReset();
        TempFolder disk;
        disk.file("MAPPED/OWN.TXT");
        disk.file("MAPPED/SUB/DEEP.TXT");
        disk.file("OTHER/OTHER.TXT");
        disk.file("OTHER/SUB/OTHER.TXT");
        const fs::path mapped = disk.path() / "MAPPED";
        ASSERT_TRUE(VdmMapDrive('D', mapped.string().c_str()));
        ASSERT_EQ(findAll("D:\\*.*", 0), Names{"OWN.TXT"});

        const Outcome outcome = c.change(mapped, disk.path() / "OTHER");
        if (outcome == Deleted) {
            EXPECT_EQ(findFirst("D:\\*.*", 0x10).error, 0x03);
            EXPECT_EQ(findFirst("D:\\SUB\\*.*", 0x10).error, 0x03);
            VdmRegisters regs{};
            regs.eax = 0x3600;
            regs.edx = 4;
            DOS3CALL(&regs);
            EXPECT_EQ(regs.eax & 0xFFFF, 0xFFFFu);  // as for a folder that is not there
        } else if (outcome == Kept) {
            EXPECT_EQ(findAll("D:\\*.*", 0), Names{"OWN.TXT"});
            EXPECT_EQ(findAll("D:\\SUB\\*.*", 0), Names{"DEEP.TXT"});
        } else {
            EXPECT_EQ(findAll("D:\\*.*", 0x10), Names{});
        }
        VdmReset();  // the drive lets go of the folder before it goes
    }
}

// On Windows C: is Windows' own drive instead (tests/windows/windows_drives_test.cpp).
#ifndef _WIN32
TEST(DosMappedFolderTest, CTakesTheHostsCurrentFolderAtItsFirstUseAfterAReset) {
    TempFolder disk;
    disk.file("FIRST/ONE.TXT");
    disk.file("SECOND/TWO.TXT");
    const fs::path start = fs::current_path();
    // The folder the host changes to between the reset and the first request is C:; once in
    // use, C: stays on it when the host moves on.
    VdmReset();
    fs::current_path(disk.path() / "FIRST");
    EXPECT_EQ(findAll("C:\\*.*", 0), Names{"ONE.TXT"});
    fs::current_path(disk.path() / "SECOND");
    EXPECT_EQ(findAll("C:\\*.*", 0), Names{"ONE.TXT"});
    VdmReset();
    EXPECT_EQ(findAll("C:\\*.*", 0), Names{"TWO.TXT"});
    fs::current_path(start);
    VdmReset();  // C: lets go of the folder before it goes
}
#endif

}  // namespace
