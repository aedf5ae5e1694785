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
    // What happens to the mapped folder's path; another folder, OTHER, stands beside it.
    struct Case {
        const char* what;
        void (*change)(const fs::path& mapped, const fs::path& other);
        bool deleted;
    } cases[] = {
        {"renamed", [](const fs::path& m, const fs::path&) { fs::rename(m, m.string() + ".old"); },
         false},
        {"renamed, a folder made in its place",
         [](const fs::path& m, const fs::path&) {
             fs::rename(m, m.string() + ".old");
             fs::create_directories(m / "SUB");
             std::ofstream(m / "OTHER.TXT");
         },
         false},
        // Where the host makes links (not Wine): the link is not followed either way.
        {"renamed, a link to the other folder in its place",
         [](const fs::path& m, const fs::path& other) {
             fs::rename(m, m.string() + ".old");
             std::error_code noLinks;
             fs::create_directory_symlink(other, m, noLinks);
         },
         false},
        {"deleted", [](const fs::path& m, const fs::path&) { fs::remove_all(m); }, true},
        {"deleted, the other folder renamed into its place",
         [](const fs::path& m, const fs::path& other) {
             fs::remove_all(m);
             std::error_code pending;  // Windows keeps a folder held open until it is closed
             fs::rename(other, m, pending);
         },
         true},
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

        c.change(mapped, disk.path() / "OTHER");
        if (c.deleted) {
            EXPECT_EQ(findFirst("D:\\*.*", 0x10).error, 0x03);
            EXPECT_EQ(findFirst("D:\\SUB\\*.*", 0x10).error, 0x03);
            VdmRegisters regs{};
            regs.eax = 0x3600;
            regs.edx = 4;
            DOS3CALL(&regs);
            EXPECT_EQ(regs.eax & 0xFFFF, 0xFFFFu);  // as for a folder that is not there
        } else {
            EXPECT_EQ(findAll("D:\\*.*", 0), Names{"OWN.TXT"});
            EXPECT_EQ(findAll("D:\\SUB\\*.*", 0), Names{"DEEP.TXT"});
        }
    }
    VdmReset();
}

}  // namespace
