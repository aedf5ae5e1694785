// EXIST right after a change to a folder whose listing the DOS keeps: a file created, deleted,
// renamed, replaced by a folder of the same name and back, by this thread and by another
// process, each change made just after a search listed the folder (so mostly in the same clock
// tick as that listing and as the change before it). Every answer must be the one the folder
// gives as it now is.
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "drivelib_fixture.h"
#include "numbered.h"
#include "other_process.h"
#include "win16_requests.h"

namespace {

namespace fs = std::filesystem;

// Makes the changes itself, or has the changer beside this program make them.
class Changer {
  public:
    explicit Changer(bool otherProcess) {
        if (!otherProcess) return;
        // Appended in turn: GCC 12 at -O3 takes "literal" + string for an overlapping copy.
        std::string command = "\"";
        command.append((thisProgram().parent_path() / VB_FOLDER_CHANGER).string()).append("\"");
        pipe_ = openPipe(command.c_str(), "w");
    }
    ~Changer() {
        if (pipe_) closePipe(pipe_);
    }
    bool ready() const { return pipe_ != nullptr; }
    bool local() const { return pipe_ == nullptr; }

    void file(const fs::path& path, size_t size) {
        if (send("file", path, std::to_string(size))) {
            std::error_code error;
            fs::remove(path, error);
            std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        }
        await([&] {
            std::error_code error;
            return fs::is_regular_file(path, error) && fs::file_size(path, error) == size;
        });
    }
    void folder(const fs::path& path) {
        if (send("folder", path, "")) {
            std::error_code error;
            fs::remove(path, error);
            fs::create_directory(path);
        }
        await([&] {
            std::error_code error;
            return fs::is_directory(path, error);
        });
    }
    void remove(const fs::path& path) {
        if (send("delete", path, "")) fs::remove(path);
        await([&] {
            std::error_code error;
            return !fs::exists(path, error) && !error;
        });
    }
    void rename(const fs::path& from, const fs::path& to) {
        if (send("rename", from, to.string())) fs::rename(from, to);
        await([&] {
            std::error_code error;
            return !fs::exists(from, error) && fs::exists(to, error);
        });
    }

  private:
    // True where this process makes the change itself.
    bool send(const char* command, const fs::path& path, const std::string& other) {
        if (!pipe_) return true;
        const std::string line = std::string(command) + '\t' + path.string() + '\t' + other + '\n';
        std::fputs(line.c_str(), pipe_);
        std::fflush(pipe_);
        return false;
    }
    // Until the change shows in the host's own view of the folder: it is made, and the next
    // EXIST must see it.
    template <class Done>
    void await(Done done) {
        for (int spin = 0; !done(); ++spin) {
            ASSERT_LT(spin, 1000000) << "the change never showed";
            std::this_thread::yield();
        }
    }

    FILE* pipe_ = nullptr;
};

class ExistRaceTest : public DrivelibTest {
  protected:
    // What EXIST answers, and of a match, the attribute and size the transfer area shows.
    struct Answer {
        int16_t exists;
        uint8_t attribute;
        uint32_t size;
        bool operator==(const Answer&) const = default;
    };
    static Answer ask(const std::string& name) {
        const int16_t exists = EXIST(name.c_str());
        if (!exists) return {0, 0, 0};
        VdmRegisters regs = win16::dosGetTransferArea();
        DOS3CALL(&regs);
        const VdmDiskTransferArea* dta = win16::transferAreaOf(regs);
        return {exists, dta->attribute, dta->size};
    }

    // Cycles of five changes to one name, each after a search listed the folder; the answers
    // that differ from the folder's own, described.
    std::vector<std::string> race(Changer& changer, int cycles) {
        std::vector<std::string> stale;
        const auto expect = [&](const std::string& name, Answer answer, int round) {
            if (const Answer got = ask(name); !(got == answer))
                stale.push_back(name + " in round " + std::to_string(round) + ": " +
                                std::to_string(got.exists) + " " + std::to_string(got.attribute) +
                                " " + std::to_string(got.size));
        };
        const Answer none{0, 0, 0};
        const auto file = [](size_t size) { return Answer{-1, 0x20, uint32_t(size)}; };
        const Answer folder{-1, 0x10, 0};
        for (int round = 0; round < cycles; ++round) {
            // The folder's root or a folder in it; a plain name, or a long one with an alias.
            const bool inSub = round % 2 == 1;
            const fs::path where = inSub ? disk.path() / "SUB" : disk.path();
            const std::string dos = inSub ? "C:\\SUB\\" : "C:\\";
            const bool longName = round % 4 >= 2;
            const std::string x = longName ? "Race Entry.txt" : "RACE.TXT";
            const std::string y = longName ? "Renamed Entry.txt" : "RENAMED.TXT";
            const size_t size = 1 + round % 7, other = 9 + round % 5;
            // Each change comes right after a search of the folder: by name, or all of it.
            const auto list = [&](const std::string& name) {
                if (round % 3 == 0) {
                    EXIST((dos + "*.*").c_str());
                } else {
                    EXIST((dos + name).c_str());
                }
            };
            list(x);
            changer.file(where / x, size);
            expect(dos + x, file(size), round);
            list(x);
            changer.rename(where / x, where / y);
            expect(dos + x, none, round);
            expect(dos + y, file(size), round);
            list(y);
            changer.folder(where / y);
            expect(dos + y, folder, round);
            expect(dos + y + "\\", folder, round);
            list(y);
            changer.file(where / y, other);
            expect(dos + y, file(other), round);
            list(y);
            changer.remove(where / y);
            expect(dos + y, none, round);
        }
        return stale;
    }
};

#ifdef _WIN32
constexpr int kCycles = 60;  // Wine is slow to change and to search a folder
#else
constexpr int kCycles = 600;
#endif

TEST_F(ExistRaceTest, ChangesByThisThreadAreSeenAtOnce) {
    disk.folder("SUB");
    Changer changer(false);
    const auto stale = race(changer, kCycles);
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale answers, the first: " << stale.front();
}

TEST_F(ExistRaceTest, ChangesByAnotherProcessAreSeenAtOnce) {
    disk.folder("SUB");
    Changer changer(true);
    ASSERT_TRUE(changer.ready());
    const auto stale = race(changer, kCycles);
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale answers, the first: " << stale.front();
}

// A listing made long enough after the folder's last change is kept; a change right after it
// must still be seen.
TEST_F(ExistRaceTest, ChangesRightAfterASettledListingAreSeen) {
    disk.folder("SUB");
    Changer changer(false);
    std::vector<std::string> stale;
    for (int round = 0; round < 20; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // past a clock tick
        const std::string name = numbered("KEPT", static_cast<unsigned>(round), ".TXT");
        if (EXIST(("C:\\" + name).c_str()) != 0) stale.push_back(name + " before");
        changer.file(disk.path() / name, 3);
        if (EXIST(("C:\\" + name).c_str()) != -1) stale.push_back(name + " after");
    }
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale answers, the first: " << stale.front();
}

// A folder's modification time now, and put back to it later (libstdc++ sets no folder's
// time on Windows).
class ModificationTime {
  public:
    explicit ModificationTime(const fs::path& folder) : folder_(folder) {
#ifdef _WIN32
        HANDLE open = openFolder();
        GetFileTime(open, nullptr, nullptr, &time_);
        CloseHandle(open);
#else
        time_ = fs::last_write_time(folder);
#endif
    }
    void putBack() const {
#ifdef _WIN32
        HANDLE open = openFolder();
        SetFileTime(open, nullptr, nullptr, &time_);
        CloseHandle(open);
#else
        fs::last_write_time(folder_, time_);
#endif
    }

  private:
#ifdef _WIN32
    HANDLE openFolder() const {
        return CreateFileW(folder_.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    FILETIME time_{};
#else
    fs::file_time_type time_;
#endif
    fs::path folder_;
};

// Tools that copy or unpack folders put a folder's modification time back after they fill
// it: its change time still moves, and so does the listing.
TEST_F(ExistRaceTest, AFolderWhoseModificationTimeIsPutBackIsSeenChanged) {
    disk.folder("SUB");
    const fs::path sub = disk.path() / "SUB";
    std::vector<std::string> stale;
    for (int round = 0; round < 20; ++round) {
        const std::string name = numbered("BACK", static_cast<unsigned>(round), ".TXT");
        const ModificationTime before(sub);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the listing settles
        if (EXIST(("C:\\SUB\\" + name).c_str()) != 0) stale.push_back(name + " before");
        std::ofstream(sub / name) << "x";
        before.putBack();
        if (EXIST(("C:\\SUB\\" + name).c_str()) != -1) stale.push_back(name + " after");
    }
    EXPECT_TRUE(stale.empty()) << stale.size() << " stale answers, the first: " << stale.front();
}

}  // namespace
