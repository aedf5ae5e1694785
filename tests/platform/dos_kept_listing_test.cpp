// The folder listings the DOS keeps answer as a fresh listing answers: for random folders and
// names (the DOS tables' fixtures, names whose aliases collide, names that differ in case only),
// every search, continued to its end, finds what the same search finds after a reset, when
// the folder is listed anew; and a long name finds the first host entry of that name in
// host-name order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "crafted_names.h"
#include "dos_requests.h"
#include "host/host_facts.h"
#ifdef __linux__
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/stamp_rules_posix.h"
#include "resident_size.h"
#endif
#include "numbered.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Match {
    std::string name;
    uint8_t attribute;
    uint32_t size;
    uint16_t date, time;
    bool operator==(const Match&) const = default;
};

// Every match of a search, continued to its end, with what the transfer area shows of each.
std::vector<Match> search(const std::string& fileSpec, uint16_t attributes) {
    std::vector<Match> matches;
    for (Found f = findFirst(fileSpec.c_str(), attributes); f.ok; f = findNext())
        matches.push_back({f.name, f.attribute, f.size, transferArea().date, transferArea().time});
    return matches;
}

// A search pattern in DOS's fixed form, as a plain model of its rule for the names the tests
// make: fields cut to 8 and 3, * filling its field with ?; none for anything else (blanks,
// characters outside ASCII, characters DOS refuses, two dots, a device name). cut: a field
// was longer than its room.
std::optional<std::string> modelPattern(const std::string& component, bool& cut) {
    cut = false;
    const size_t dot = component.find('.');
    if (dot == 0 || component.empty() ||
        (dot != std::string::npos && component.find('.', dot + 1) != std::string::npos))
        return std::nullopt;
    std::string pattern(11, ' ');
    const auto field = [&](const std::string& text, size_t first, size_t width) {
        size_t at = 0;
        for (const char c : text) {
            const char u = c >= 'a' && c <= 'z' ? char(c - 32) : c;
            if (u == '*') {
                while (at < width) pattern[first + at++] = '?';
            } else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '?' ||
                       std::string("!#$%&'()-@^_`{}~").find(u) != std::string::npos) {
                if (at < width)
                    pattern[first + at++] = u;
                else
                    cut = true;
            } else {
                return false;
            }
        }
        return true;
    };
    if (!field(component.substr(0, dot), 0, 8) ||
        (dot != std::string::npos && !field(component.substr(dot + 1), 8, 3)))
        return std::nullopt;
    for (const char* device : {"NUL", "CON", "AUX", "PRN", "COM", "LPT", "CLOCK$"})
        if (pattern.rfind(device, 0) == 0) return std::nullopt;
    return pattern;
}

// A shown NAME.EXT in the fixed form.
std::string fixedForm(const std::string& shown) {
    if (shown == "." || shown == "..") return shown + std::string(11 - shown.size(), ' ');
    const size_t dot = shown.find('.');
    std::string fixed = shown.substr(0, dot);
    fixed.resize(8, ' ');
    if (dot != std::string::npos) fixed += shown.substr(dot + 1);
    fixed.resize(11, ' ');
    return fixed;
}

class Random {
  public:
    explicit Random(uint32_t seed) : seed_(seed) {}
    uint32_t below(uint32_t range) { return ((seed_ = seed_ * 1103515245 + 12345) >> 8) % range; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[below(static_cast<uint32_t>(from.size()))];
    }

  private:
    uint32_t seed_;
};

std::string asciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return text;
}

std::string flipCase(std::string text, Random& random) {
    for (char& c : text)
        if (random.below(2))
            c = c >= 'a' && c <= 'z' ? char(c - 32) : c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    return text;
}

// Searches a case asks, and rounds of changes: each search is made twice, once after a reset,
// which is slow under Wine and ThreadSanitizer.
#if defined(_WIN32) || defined(__SANITIZE_THREAD__)
constexpr size_t kQueries = 60;
constexpr int kRounds = 10;
#else
constexpr size_t kQueries = 600;
constexpr int kRounds = 30;
#endif

class DosKeptListingTest : public ::testing::Test {
  protected:
    void SetUp() override { VdmReset(); }
    void TearDown() override { VdmReset(); }

    // Files whose sizes tell them apart, and folders; where the host does not tell case apart,
    // a later name in another case is the earlier file again.
    void make(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            if (name.back() == '/') {
                disk.folder(name);
            } else {
                disk.file(name, std::string(next_++, 'x'));
            }
        }
    }
    // The host's names of the root's files, by size.
    std::map<uint32_t, std::string> hostNames() const {
        std::map<uint32_t, std::string> names;
        for (const auto& entry : fs::directory_iterator(disk.path()))
            if (entry.is_regular_file())
                names[static_cast<uint32_t>(entry.file_size())] = entry.path().filename().string();
        return names;
    }
    void map() { ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str())); }
    // Of the matches, the file whose host name is the text in any case (the first such name in
    // byte order), told by its size.
    std::vector<Match> longNamed(const std::string& text, const std::vector<Match>& all) const {
        std::optional<std::pair<std::string, uint32_t>> first;
        for (const auto& [size, host] : hostNames())
            if (asciiUpper(host) == asciiUpper(text) && (!first || host < first->first))
                first = {host, size};
        std::vector<Match> found;
        for (const Match& m : all)
            if (first && m.size == first->second) found.push_back(m);
        return found;
    }

    // The searches a query set of names asks, each compared with the same search after a
    // reset; the differences, described.
    std::vector<std::string> compare(const std::vector<std::string>& fileSpecs, Random& random) {
        std::vector<std::string> differences;
        for (const auto& fileSpec : fileSpecs) {
            const uint16_t attributes =
                std::vector<uint16_t>{0x00, 0x10, 0x16, 0x06}[random.below(4)];
            const auto kept = search(fileSpec, attributes);
            VdmReset();
            map();
            const auto fresh = search(fileSpec, attributes);
            if (kept != fresh)
                differences.push_back(fileSpec + " (" + std::to_string(attributes) +
                                      "): " + std::to_string(kept.size()) + " kept, " +
                                      std::to_string(fresh.size()) + " fresh");
            // Of the whole folder, what the pattern matches, in the folder's order.
            const size_t last = fileSpec.find_last_of('\\') + 1;
            const std::string component = fileSpec.substr(last);
            bool cut;
            if (const auto pattern = modelPattern(component, cut)) {
                std::vector<Match> model;
                for (const Match& m : search(fileSpec.substr(0, last) + "*.*", attributes)) {
                    const std::string name = fixedForm(m.name);
                    bool matches = true;
                    for (size_t i = 0; i < 11; ++i)
                        matches &= (*pattern)[i] == '?' || (*pattern)[i] == name[i];
                    if (matches) model.push_back(m);
                }
                // A cut name whose cut form names nothing names the file of that long name.
                if (model.empty() && cut && component.find_first_of("*?") == std::string::npos)
                    model = longNamed(component, search(fileSpec.substr(0, last) + "*.*", 0));
                if (kept != model)
                    differences.push_back(fileSpec + " (" + std::to_string(attributes) +
                                          "): " + std::to_string(kept.size()) + " found, " +
                                          std::to_string(model.size()) + " in the folder");
            }
        }
        return differences;
    }

    // Names to search for: the folder's host names in any case, the DOS names it shows, both
    // changed a little, patterns over them, and names of nothing.
    std::vector<std::string> queries(Random& random, size_t count) {
        std::vector<std::string> names;
        for (const auto& [size, host] : hostNames()) names.push_back(host);
        std::vector<std::string> shown;
        for (Found f = findFirst("C:\\*.*", 0x16); f.ok; f = findNext()) shown.push_back(f.name);
        std::vector<std::string> fileSpecs = {"C:\\*.*", "C:\\*", "C:\\SUB\\*.*", "C:"};
        while (fileSpecs.size() < count) {
            std::string name =
                random.below(2) || shown.empty() ? random.pick(names) : random.pick(shown);
            switch (random.below(6)) {
                case 0:
                    name = flipCase(name, random);
                    break;
                case 1:
                    name[random.below(uint32_t(name.size()))] = '?';
                    break;
                case 2:
                    name = name.substr(0, random.below(uint32_t(name.size())) + 1) + "*";
                    break;
                case 3:
                    name += random.below(2) ? "x" : ".x";
                    break;
                default:
                    break;
            }
            fileSpecs.push_back((random.below(4) ? "C:\\" : "C:\\SUB\\..\\") + name);
        }
        return fileSpecs;
    }

    TempFolder disk;
    size_t next_ = 0;
};

std::string report(const std::vector<std::string>& differences) {
    return std::to_string(differences.size()) + " differences" +
           (differences.empty() ? "" : ", the first: " + differences.front());
}

TEST_F(DosKeptListingTest, SearchesFindWhatAFreshListingFinds) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    std::vector<Case> cases = {
        {"the DOS tables' fixture",
         {"A.TXT", "AB.TXT", "ABC", "ABCD", "NOEXT", "longfilename.text", "my file.txt", ".hidden",
          "README.TXT", "readme.txt", "SUB/INNER.DAT", "EMPTY/", "my folder/X.TXT"}},
        {"names that differ in case only",
         {"Two Words", "two words", "TWO WORDS", "README.TXT", "Readme.txt", "readme.TXT",
          "Ab Cd.txt", "ab cd.TXT", "ab cd.txt", "SUB/", "Sub Folder/", "sub folder/"}},
        {"aliases that collide", {"SUB/", "LONGNA~1.TXT", "LONGN~10.TXT", "LONG~100.TXT"}},
        {"random names", {"SUB/"}},
    };
    for (char sixth : std::string("abcdefghij"))
        for (int i = 0; i < 12; ++i)
            cases[2].names.push_back(numbered(std::string("abcde") + sixth + " long ", i, ".txt"));
    Random names(99);
    const std::string letters = "abAB ~.+_1";
    while (cases[3].names.size() < 300) {
        std::string name = "a";
        for (uint32_t i = 0, length = names.below(10); i < length; ++i)
            name += letters[names.below(uint32_t(letters.size()))];
        if (name.back() == ' ' || name.back() == '.') name += "z";  // hosts refuse these
        cases[3].names.push_back(name);
    }
#ifndef _WIN32  // Windows reads these bytes in its ANSI code page
    cases[3].names.push_back("r\xc3\xa9sum\xc3\xa9.txt");
    cases[3].names.push_back("R\xc3\xa9SUM\xc3\xa9.TXT");
    cases[3].names.push_back("d\xc3\xa9j\xc3\xa0 vu");
#endif
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VdmReset();
        fs::remove_all(disk.path());
        fs::create_directory(disk.path());
        make(c.names);
        // Listings made from now on are kept: the folder's last change has left the clock's
        // tick (Windows' included) behind.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        map();
        const auto differences = compare(queries(random, kQueries), random);
        EXPECT_TRUE(differences.empty()) << report(differences);
    }
}

// After changes of every kind the kept listing still answers as a fresh one: names made,
// removed and renamed, files made folders, between the searches.
TEST_F(DosKeptListingTest, ChangedFoldersAreListedAnew) {
    std::vector<std::string> names = {"SUB/", "A.TXT", "Long Name.txt", "long name.TXT", "B"};
    for (int i = 0; i < 40; ++i) names.push_back(numbered("longfilename ", i, ".txt"));
    make(names);
    map();
    Random random(3);
    for (int round = 0; round < kRounds; ++round) {
        const auto hosts = hostNames();
        std::vector<std::string> present;
        for (const auto& [size, host] : hosts) present.push_back(host);
        const std::string& chosen = random.pick(present);
        std::error_code error;
        switch (random.below(4)) {
            case 0:
                disk.file(numbered("made ", static_cast<unsigned>(round), ".txt"),
                          std::string(next_++, 'x'));
                break;
            case 1:
                fs::remove(disk.path() / chosen, error);
                break;
            case 2:
                fs::rename(disk.path() / chosen, disk.path() / numbered("renamed ", round), error);
                break;
            default:
                fs::remove(disk.path() / chosen, error);
                fs::create_directory(disk.path() / chosen, error);
                break;
        }
        const auto differences = compare(queries(random, 20), random);
        EXPECT_TRUE(differences.empty()) << "round " << round << ": " << report(differences);
    }
}

// A long name names the first host entry of that name, in host-name order, in any case.
TEST_F(DosKeptListingTest, ALongNameFindsTheFirstEntryOfThatName) {
    make({"Two Words", "two words", "TWO WORDS", "Ab Cd.txt", "ab cd.txt", "x+y", "X+Y"});
    map();
    const auto hosts = hostNames();
    Random random(11);
    for (const auto& [size, host] : hosts) {
        // The first name in host-name order that is this one in any case.
        std::string first = host;
        for (const auto& [otherSize, other] : hosts)
            if (other.size() == host.size() &&
                std::equal(other.begin(), other.end(), host.begin(), [](char a, char b) {
                    return std::toupper(static_cast<unsigned char>(a)) ==
                           std::toupper(static_cast<unsigned char>(b));
                }))
                first = std::min(first, other);
        for (int variant = 0; variant < 4; ++variant) {
            const std::string asked = "C:\\" + flipCase(host, random);
            const auto found = search(asked, 0x16);
            ASSERT_EQ(found.size(), 1u) << asked;
            EXPECT_EQ(hosts.at(found.front().size), first) << asked;
        }
    }
}

// Names crafted to crowd into one slot of a table of long names hashed without a key: each
// finds its own entry, under its own alias, and a crafted name the folder lacks finds none.
TEST_F(DosKeptListingTest, CraftedLongNamesFindTheirOwnEntries) {
    constexpr size_t kNames = 3000;
    const auto names = crafted::names(kNames + 1, 18);
    for (size_t i = 0; i < kNames; ++i) disk.file(names[i], std::string(i % 7, 'x'));
    map();
    std::map<std::string, std::string> aliases;  // by alias, the name that found it
    size_t unfound = 0;
    for (size_t i = 0; i < kNames; ++i) {
        const Found found = findFirst(("C:\\" + names[i]).c_str(), 0);
        if (!found.ok || found.size != i % 7) {
            ++unfound;
            continue;
        }
        aliases.try_emplace(found.name, names[i]);
    }
    EXPECT_EQ(unfound, 0u);
    EXPECT_EQ(aliases.size(), kNames) << "names that found another's entry";
    EXPECT_FALSE(findFirst(("C:\\" + names[kNames]).c_str(), 0).ok);
}

// A folder that a search is still going through can be renamed and removed at once: no folder
// stays open between requests on Windows, where an open one could not be.
TEST_F(DosKeptListingTest, AFolderBeingSearchedCanBeRenamedAndRemoved) {
    make({"SUB/", "SUB/ONE.TXT", "SUB/TWO.TXT", "SUB/DEEP/"});
    map();
    ASSERT_EQ(findFirst("C:\\SUB\\*.TXT", 0).name, "ONE.TXT");
    std::error_code error;
    fs::rename(disk.path() / "SUB", disk.path() / "MOVED", error);
    EXPECT_FALSE(error) << error.message();
    fs::remove_all(disk.path() / "MOVED", error);
    EXPECT_FALSE(error) << error.message();
    findNext();  // whatever it finds of the folder it began in
    EXPECT_EQ(findFirst("C:\\SUB\\*.*", 0x10).error, 0x03);
}

// At most VDM_KEPT_FOLDERS listings are kept, each holding its folder open on POSIX: searches
// of more folders than that hold no more open.
TEST_F(DosKeptListingTest, AtMostTheBoundOfFoldersIsKept) {
#ifdef __linux__
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    std::vector<std::string> names;
    for (int i = 0; i < 3 * VDM_KEPT_FOLDERS; ++i) names.push_back(numbered("F", i, "/X.TXT"));
    make(names);
    map();
    const auto before = openDescriptors();
    for (int i = 0; i < 3 * VDM_KEPT_FOLDERS; ++i)
        ASSERT_EQ(findFirst(numbered("C:\\F", i, "\\*.*").c_str(), 0).name, "X.TXT");
    const auto held = openDescriptors() - before;
    EXPECT_GT(held, 0);
    EXPECT_LE(held, VDM_KEPT_FOLDERS);
    VdmReset();
    EXPECT_LT(openDescriptors(), before);  // C: and every kept folder let go
#else
    GTEST_SKIP() << "open folders are counted where the system lists its descriptors";
#endif
}

#ifdef __linux__
// /proc's folder times stay as they are while processes come and go: a process started after
// the folder was first listed is found all the same, with as many processes as before.
TEST_F(DosKeptListingTest, AFolderWhoseStampNeverMovesIsListedAnew) {
    ASSERT_TRUE(VdmMapDrive('P', "/proc"));
    const auto start = [] {
        const pid_t child = fork();
        if (child == 0) {
            pause();
            _exit(0);
        }
        return child;
    };
    const auto end = [](pid_t child) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    };
    pid_t running = start();
    ASSERT_GT(running, 0);
    ASSERT_TRUE(findFirst(("P:\\" + std::to_string(running)).c_str(), 0x10).ok);
    int unseen = 0;
    for (int round = 0; round < 20; ++round) {
        end(running);
        running = start();
        unseen += !findFirst(("P:\\" + std::to_string(running)).c_str(), 0x10).ok;
    }
    end(running);
    EXPECT_EQ(unseen, 0) << "of 20 processes started after the first listing";
}

// A file system mounted inside a mapped drive unmounts once a search in it has returned: no
// kept listing holds a folder of it open, a search still going on included.
TEST_F(DosKeptListingTest, AFileSystemMountedInsideADriveUnmountsBetweenCalls) {
    disk.folder("MNT");
    const std::string mounted = (disk.path() / "MNT").string();
    if (mount("vbdos", mounted.c_str(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mount: " << std::strerror(errno);
    make({"MNT/SUB/ONE.TXT", "MNT/SUB/TWO.TXT", "MNT/THREE.TXT"});
    map();
    EXPECT_TRUE(findFirst("C:\\MNT\\SUB\\TWO.TXT", 0).ok);
    EXPECT_TRUE(findFirst("C:\\MNT\\THREE.TXT", 0).ok);
    EXPECT_EQ(findFirst("C:\\MNT\\SUB\\*.TXT", 0).name, "ONE.TXT");  // and more to come
    const bool unmounted = umount2(mounted.c_str(), 0) == 0;
    EXPECT_TRUE(unmounted) << std::strerror(errno);
    if (!unmounted) umount2(mounted.c_str(), MNT_DETACH);
    EXPECT_EQ(findNext().ok, false);  // the folder it went through is gone
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The kept listings of 100 folders of 100,000 long names take no more of the process's resident
// size than their bound and a little more, and a reset gives it back. The folders: one folder of
// a tmpfs seen through 100 read-only overlay mounts, each a file system of its own. (A
// sanitizer's allocator keeps what is freed: its resident size tells nothing of this.)
TEST_F(DosKeptListingTest, KeptListingsHoldNoMoreThanTheirBoundAndGiveItBack) {
    constexpr int kFolders = 100, kNames = 100'000;
    constexpr size_t kMiB = 1024 * 1024, kFixed = 16 * kMiB;
    std::vector<std::string> mounted;
    const auto unmountAll = [&] {
        for (auto at = mounted.rbegin(); at != mounted.rend(); ++at)
            umount2(at->c_str(), MNT_DETACH);
    };
    disk.folder("LOWER");
    disk.folder("EMPTY");
    const std::string lower = (disk.path() / "LOWER").string();
    if (mount("vbdos", lower.c_str(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mount: " << std::strerror(errno);
    mounted.push_back(lower);
    for (int i = 0; i < kNames; ++i)
        std::ofstream(disk.path() / "LOWER" / numbered("a long name of the folder ", i, ".txt"));
    const std::string layers = "lowerdir=" + lower + ":" + (disk.path() / "EMPTY").string();
    for (int i = 0; i < kFolders; ++i) {
        const std::string view = (disk.path() / numbered("V", i)).string();
        fs::create_directory(view);
        if (mount("overlay", view.c_str(), "overlay", MS_RDONLY, layers.c_str()) != 0) {
            const int error = errno;
            unmountAll();
            GTEST_SKIP() << "overlay mount: " << std::strerror(error);
        }
        mounted.push_back(view);
    }
    map();
    EXPECT_FALSE(findFirst("C:\\no such long name.txt", 0).ok);
    const size_t before = residentBytes();
    size_t most = 0;
    for (int i = 0; i < kFolders; ++i) {
        const std::string asked = "C:\\" + numbered("V", i) + "\\no such long name.txt";
        EXPECT_FALSE(findFirst(asked.c_str(), 0).ok);
        most = std::max(most, residentBytes());
    }
    VdmReset();
    const size_t after = residentBytes();
    unmountAll();
    EXPECT_LE(most - before, VDM_KEPT_LISTING_BYTES + kFixed)
        << (most - before) / kMiB << " MiB at most while listing";
    EXPECT_LE(after - std::min(after, before), kFixed)
        << (after - before) / kMiB << " MiB after the reset";
    std::printf("resident: %zu MiB more at most, %zd MiB after the reset\n", (most - before) / kMiB,
                (static_cast<ptrdiff_t>(after) - static_cast<ptrdiff_t>(before)) /
                    static_cast<ptrdiff_t>(kMiB));
}
#endif

// Only where the file system keeps times for a folder that move with its entries.
TEST(FolderStampTest, StampsMoveExceptOnRootsWithoutTimesAndPseudoFileSystems) {
    constexpr uint64_t kTmpfs = 0x01021994, kExt4 = 0xEF53, kSysfs = 0x62656572, kNfs = 0x6969;
    const struct Case {
        uint64_t fileSystem;
        bool mountRoot, moves;
    } cases[] = {
        {vdm::kFatFileSystem, true, false},
        {vdm::kFatFileSystem, false, true},
        {vdm::kExfatFileSystem, true, false},
        {vdm::kExfatFileSystem, false, true},
        {vdm::kProcFileSystem, true, false},
        {vdm::kProcFileSystem, false, false},
        {kSysfs, false, false},
        {kNfs, false, false},
        {kExt4, true, true},
        {kTmpfs, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdm::stampsMoveOn(c.fileSystem, c.mountRoot), c.moves)
            << std::hex << c.fileSystem << " " << c.mountRoot;
}
#endif

// Two folders at the same place of two fresh file systems of one kind share their inode and
// times (and under Wine, which gives a Unix mount below a drive serial 0, their volume serial
// and file index): each keeps a listing of its own. twin_mounts.sh makes them; they are
// reached through a drive mapped to their parent, and on Windows through Wine's own drive.
TEST(DosTwinFoldersTest, TwinFoldersOfTwoMountsKeepListingsOfTheirOwn) {
    const char* twins = std::getenv("VB_TWIN_MOUNTS");
    if (!twins) GTEST_SKIP() << "the twin folders are made by twin_mounts.sh";
    VdmReset();
    ASSERT_TRUE(VdmMapDrive('Q', twins));
#ifdef _WIN32
    const std::string parent = twins;
#else
    const std::string parent = "Q:";
#endif
    for (int round = 0; round < 3; ++round) {
        for (const std::string own : {"1", "2"}) {
            const std::string other = own == "1" ? "2" : "1";
            const std::string folder = parent + "\\m" + own + "\\d\\";
            EXPECT_TRUE(findFirst((folder + "ONLY" + own + ".TXT").c_str(), 0).ok) << folder;
            EXPECT_FALSE(findFirst((folder + "ONLY" + other + ".TXT").c_str(), 0).ok) << folder;
            EXPECT_EQ(findAll((folder + "*.*").c_str(), 0),
                      std::vector<std::string>{"ONLY" + own + ".TXT"})
                << folder;
        }
    }
    VdmReset();
}

// The rule that keeps a listing: a change after it is made is stamped later than the stamp it
// was made with, however the file system rounds its times, unless the folder changed within
// one step of the listing.
TEST(FolderStampTest, AListingIsKeptOnlyWhenTheFolderChangedAStepBeforeIt) {
    constexpr int64_t kSecond = 1'000'000'000;
    const int64_t t = 1'700'000'000 * kSecond;
    struct Case {
        int64_t modified, changed, listed;
        bool settled;
    } cases[] = {
        {t + 123, t + 123, t + 124, true},                     // nanosecond times: a step of 1 ns
        {t + 123, t + 123, t + 123, false},                    // in the same nanosecond
        {t + 3'000'000, t + 3'000'000, t + 3'999'999, false},  // millisecond times
        {t + 3'000'000, t + 3'000'000, t + 4'000'000, true},
        {t + 100, t + 300, t + 399, false},  // 100 ns steps (Windows): each time its own
        {t + 100, t + 300, t + 400, true},
        {t, t, t + kSecond, false},  // whole seconds: FAT's 2 s steps
        {t, t, t + 2 * kSecond, true},
        {t + 5, t - 3 * kSecond, t + 10, true},  // an older change time
        {t - 7, t - 7, t - 6, true},             // before 1970 alike
        {0, 0, t, false},                        // times the file system does not keep
        {0, t, t + 2 * kSecond, false},
        {t, 0, t + 2 * kSecond, false},
    };
    for (const auto& c : cases) {
        const vdm::FolderStamp stamp{1, 2, c.modified, c.changed, 0, 0, 0};
        EXPECT_EQ(vdm::stampSettled(stamp, c.listed), c.settled)
            << c.modified - t << " " << c.changed - t << " " << c.listed - t;
    }
    EXPECT_EQ(vdm::timeStep(t + 1'500'000), 500'000);
    EXPECT_EQ(vdm::timeStep(t + 250), 250);
    EXPECT_EQ(vdm::timeStep(t), 2 * kSecond);
}

}  // namespace
