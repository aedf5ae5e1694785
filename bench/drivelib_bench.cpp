// DRIVELIB against the host calls underneath: enumerating a folder with EXIST (in process and
// through vbcall) beside a plain readdir loop, EXIST of one name in a large folder beside a
// stat() of the same host file, the first EXIST in a folder (which lists it) over folders whose
// names need aliases beside one of plain names, EXIST of a long name in a folder of names
// crafted against its table of long names beside one of other long names, DISKFREE beside
// statvfs, DOSVERSION beside its request. Prints the ratios measured in the same run, and the
// memory a kept listing takes.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "../drivelib/drivelib.h"
#include "../tests/crafted_names.h"
#include "vdm.h"
#include "win16_requests.h"

namespace {

namespace fs = std::filesystem;

// How the fixture's files are named: valid 8.3 names; long names, each of its own alias
// stem; long names over 500 stems made to collide (BASE~N shares its first 4 or 5 letters
// with other stems from N = 10 on); long names crafted to crowd into one slot of a table of
// long names hashed with unseeded FNV-1a (as many as the largest fixture holds).
enum class Names { kPlain, kLong, kColliding, kCrafted };

constexpr int kMostCrafted = 100000;

std::string nameOf(Names names, int i) {
    char name[48];
    switch (names) {
        case Names::kCrafted: {
            // Slots for twice the names, the table's room: 2^18 for 100,000.
            static const auto made = crafted::names(kMostCrafted, 18);
            return made[static_cast<size_t>(i)];
        }
        case Names::kPlain:
            std::snprintf(name, sizeof name, "F%07d.TXT", i);
            break;
        case Names::kLong:
            std::snprintf(name, sizeof name, "%06d long name.txt", i);
            break;
        case Names::kColliding:
            std::snprintf(name, sizeof name, "long%c%c name %d.txt", 'a' + i % 500 / 23,
                          'a' + i % 500 % 23, i / 500);
            break;
    }
    return name;
}

// C:\DIR holding `entries` files, made once per size and naming; the folder goes when the
// program ends.
struct Fixture {
    fs::path root;
    Fixture(int entries, Names names) {
        root = fs::temp_directory_path() /
               ("drivelib_bench." + std::to_string(getpid()) + "." + std::to_string(entries) + "." +
                std::to_string(static_cast<int>(names)));
        fs::create_directories(root / "DIR");
        for (int i = 0; i < entries; ++i) std::ofstream(root / "DIR" / nameOf(names, i));
    }
    ~Fixture() { fs::remove_all(root); }
};

const Fixture& fixture(int entries, Names names = Names::kPlain) {
    static std::map<std::pair<int, Names>, Fixture> made;
    return made.try_emplace({entries, names}, entries, names).first->second;
}

void BM_ExistEnumerate(benchmark::State& state) {
    const auto& f = fixture(static_cast<int>(state.range(0)));
    VdmMapDrive('C', f.root.c_str());
    for (auto _ : state) {
        int64_t found = EXIST("C:\\DIR\\*.*") ? 1 : 0;
        while (EXIST("")) ++found;
        if (found != state.range(0)) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(found);
    }
}

// A plain readdir loop over C:\DIR, with an fstatat of each entry when stat is set: what DOS
// must learn of an entry besides its name.
// A plain readdir loop over a folder, with an fstatat of each entry when stat is set: what
// DOS must learn of an entry besides its name. Counts the entries.
int64_t readdirLoop(const std::string& folder, bool stat) {
    int64_t found = 0;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* d = readdir(dir)) {
        struct stat st;
        found += d->d_name[0] != '.' &&
                 (!stat || fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0);
    }
    closedir(dir);
    return found;
}

template <bool stat>
void BM_Readdir(benchmark::State& state) {
    const std::string folder = (fixture(static_cast<int>(state.range(0))).root / "DIR").string();
    for (auto _ : state) benchmark::DoNotOptimize(readdirLoop(folder, stat));
}

// Runs a program with input on its standard input and gives back its standard output.
std::string runChild(const std::vector<std::string>& args, const std::string& input) {
    int in[2], out[2];
    if (pipe(in) != 0) return {};
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    // The child reads while it writes: it is fed from a thread of the parent's own.
    std::thread feed([&] {
        for (size_t at = 0; spawned == 0 && at < input.size();) {
            const ssize_t n = write(in[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        close(in[1]);
    });
    std::string output;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    feed.join();
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    return spawned == 0 && status == 0 ? output : std::string();
}

std::string self;  // this program, which runs its readdir loop as a child with --readdir-stat

// The readdir loop with fstatat in a child process: the floor for any program that starts,
// enumerates and ends, as vbcall does.
void BM_ReaddirStatChild(benchmark::State& state) {
    const std::string folder = (fixture(static_cast<int>(state.range(0))).root / "DIR").string();
    for (auto _ : state)
        if (runChild({self, "--readdir-stat", folder}, "") != std::to_string(state.range(0)))
            state.SkipWithError("wrong count");
}

// The folder's stamp moves on, so that the next EXIST in it lists it again.
void touch(const fs::path& folder) {
    utimensat(AT_FDCWD, folder.c_str(), nullptr, 0);
}

// One EXIST of a name in no folder's listing, each in a folder changed since: the folder
// listed, every alias given.
template <Names names>
void BM_ExistAliases(benchmark::State& state) {
    const auto& f = fixture(static_cast<int>(state.range(0)), names);
    VdmMapDrive('C', f.root.c_str());
    for (auto _ : state) {
        touch(f.root / "DIR");
        benchmark::DoNotOptimize(EXIST("C:\\DIR\\NOFILE.TXT"));
    }
}

// One EXIST of a long name the folder holds, each in a folder changed since: the folder listed,
// every alias given, its table of long names made and asked.
template <Names names>
void BM_ExistLongName(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto& f = fixture(entries, names);
    VdmMapDrive('C', f.root.c_str());
    const std::string asked = "C:\\DIR\\" + nameOf(names, entries / 2);
    for (auto _ : state) {
        touch(f.root / "DIR");
        if (!EXIST(asked.c_str())) state.SkipWithError("wrong answer");
    }
}

// The files one EXIST or stat() asks for, in a random order over the folder: of its names
// (F0000042.TXT) when present, else names it does not hold (G0000042.TXT).
std::vector<std::string> askedFor(int entries, bool present) {
    std::vector<std::string> names;
    uint32_t seed = 2024;
    for (int i = 0; i < 1024; ++i) {
        seed = seed * 1103515245 + 12345;
        std::string name = nameOf(Names::kPlain, static_cast<int>((seed >> 8) % entries));
        if (!present) name[0] = 'G';
        names.push_back(name);
    }
    return names;
}

// EXIST of one name in a folder of range(0) entries (D: mapped to it), after the first: the
// folder's kept listing answers once its stamp is checked.
template <bool present>
void BM_ExistOne(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto& f = fixture(entries);
    VdmMapDrive('D', (f.root / "DIR").c_str());
    std::vector<std::string> names;
    for (const auto& name : askedFor(entries, present)) names.push_back("D:\\" + name);
    EXIST(names.front().c_str());
    size_t next = 0;
    for (auto _ : state) {
        if ((EXIST(names[next].c_str()) != 0) != present) state.SkipWithError("wrong answer");
        next = (next + 1) % names.size();
    }
}

// stat() of the same host files.
template <bool present>
void BM_StatOne(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto& f = fixture(entries);
    std::vector<std::string> paths;
    for (const auto& name : askedFor(entries, present)) paths.push_back((f.root / "DIR" / name));
    size_t next = 0;
    for (auto _ : state) {
        struct stat st;
        if ((stat(paths[next].c_str(), &st) == 0) != present) state.SkipWithError("wrong answer");
        next = (next + 1) % paths.size();
    }
}

// The first EXIST of one name in the folder, each time in a folder changed since: the listing
// made.
void BM_ExistFirst(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto& f = fixture(entries);
    VdmMapDrive('D', (f.root / "DIR").c_str());
    const std::string name = "D:\\" + askedFor(entries, true).front();
    for (auto _ : state) {
        touch(f.root / "DIR");
        if (!EXIST(name.c_str())) state.SkipWithError("wrong answer");
    }
}

// The same enumeration through vbcall's standard-input form, a child process fed over a pipe
// and read to its end: one EXIST line per entry.
void BM_VbcallEnumerate(benchmark::State& state) {
    const auto& f = fixture(static_cast<int>(state.range(0)));
    std::string lines = "EXIST C:\\DIR\\*.*\n";
    for (int64_t i = 0; i < state.range(0); ++i) lines += "EXIST \"\"\n";
    const std::vector<std::string> args = {VB_VBCALL, "--drive", "C:=" + f.root.string(),
                                           "DRIVELIB"};
    for (auto _ : state) {
        const std::string output = runChild(args, lines);
        if (std::count(output.begin(), output.end(), '-') != state.range(0))
            state.SkipWithError("wrong count");
    }
}

void BM_DiskFree(benchmark::State& state) {
    VdmMapDrive('C', fs::temp_directory_path().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(DISKFREE(3));
}

void BM_DosVersion(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DOSVERSION());
}

// The request DOSVERSION makes, issued directly.
void BM_Dos3CallVersion(benchmark::State& state) {
    for (auto _ : state) {
        VdmRegisters regs = win16::dosGetVersion();
        DOS3CALL(&regs);
        benchmark::DoNotOptimize(regs.eax);
    }
}

void BM_Statvfs(benchmark::State& state) {
    const std::string folder = fs::temp_directory_path().string();
    for (auto _ : state) {
        struct statvfs s;
        benchmark::DoNotOptimize(statvfs(folder.c_str(), &s));
    }
}

BENCHMARK(BM_ExistEnumerate)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Readdir<false>)
    ->Name("BM_Readdir")
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Readdir<true>)
    ->Name("BM_ReaddirStat")
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirStatChild)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VbcallEnumerate)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistAliases<Names::kPlain>)
    ->Name("BM_ExistAliases/plain")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistAliases<Names::kLong>)
    ->Name("BM_ExistAliases/long")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistAliases<Names::kColliding>)
    ->Name("BM_ExistAliases/colliding")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistLongName<Names::kLong>)
    ->Name("BM_ExistLongName/long")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistLongName<Names::kCrafted>)
    ->Name("BM_ExistLongName/crafted")
    ->Arg(kMostCrafted)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExistOne<true>)->Name("BM_ExistOne/present")->Arg(1000)->Arg(100000);
BENCHMARK(BM_ExistOne<false>)->Name("BM_ExistOne/missing")->Arg(1000)->Arg(100000);
BENCHMARK(BM_StatOne<true>)->Name("BM_StatOne/present")->Arg(1000)->Arg(100000);
BENCHMARK(BM_StatOne<false>)->Name("BM_StatOne/missing")->Arg(1000)->Arg(100000);
BENCHMARK(BM_ExistFirst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiskFree);
BENCHMARK(BM_Statvfs);
BENCHMARK(BM_DosVersion);
BENCHMARK(BM_Dos3CallVersion);

// Keeps each benchmark's time per iteration (ns) for the ratios.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            ns[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
};

// The process's resident size: a kept listing's large blocks are pages of their own, outside
// the allocator's heap.
size_t resident() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, pages = 0;
    statm >> total >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What the kept listing of a folder of that many entries takes, per entry: what the first
// EXIST in it leaves resident (one of a long name, where the folder has them, so that the
// listing's table of long names is made too), once the heap has held what making such a
// listing takes for a while and given it back.
double keptBytesPerEntry(int entries, Names names) {
    const auto& f = fixture(entries, names);
    const char* asked = names == Names::kPlain ? "D:\\NOFILE.TXT" : "D:\\no such long name.txt";
    VdmReset();
    VdmMapDrive('D', (f.root / "DIR").c_str());
    EXIST(asked);
    VdmReset();
    VdmMapDrive('D', (f.root / "DIR").c_str());
    EXIST("A:\\NOFILE.TXT");  // the task's own state, made at its first request
    const size_t before = resident();
    EXIST(asked);
    const size_t after = resident();
    VdmReset();
    return static_cast<double>(after - before) / entries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--readdir-stat") {
        std::printf("%lld", static_cast<long long>(readdirLoop(argv[2], true)));
        return 0;
    }
    self = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    auto& ns = recorder.ns;
    // Of repeated runs (--benchmark_repetitions), the medians.
    auto time = [&](const std::string& name) {
        return ns.count(name + "_median") ? ns[name + "_median"] : ns[name];
    };
    auto ratio = [&](const char* what, const std::string& a, const std::string& b, double goal) {
        if (time(a) == 0 || time(b) == 0) return;
        std::printf("%-46s %8.2f", what, time(a) / time(b));
        std::printf(goal > 0 ? "  (goal <= %.2f)\n" : "\n", goal);
    };
    ratio("EXIST enumeration / readdir, 10000 entries", "BM_ExistEnumerate/10000",
          "BM_Readdir/10000", 0);
    ratio("EXIST enumeration / readdir+fstatat, 10000", "BM_ExistEnumerate/10000",
          "BM_ReaddirStat/10000", 1.15);
    ratio("EXIST enumeration / readdir+fstatat, 20000", "BM_ExistEnumerate/20000",
          "BM_ReaddirStat/20000", 1.15);
    ratio("EXIST enumeration, 20000 / 10000 entries", "BM_ExistEnumerate/20000",
          "BM_ExistEnumerate/10000", 2.1);
    ratio("vbcall enumeration / readdir+fstatat, 10000", "BM_VbcallEnumerate/10000",
          "BM_ReaddirStat/10000", 1.3);
    ratio("vbcall enumeration / readdir+fstatat, 20000", "BM_VbcallEnumerate/20000",
          "BM_ReaddirStat/20000", 1.3);
    ratio("vbcall / readdir+fstatat child process, 10000", "BM_VbcallEnumerate/10000",
          "BM_ReaddirStatChild/10000", 0);
    ratio("vbcall / readdir+fstatat child process, 20000", "BM_VbcallEnumerate/20000",
          "BM_ReaddirStatChild/20000", 0);
    ratio("EXIST, colliding / plain names, 100000", "BM_ExistAliases/colliding/100000",
          "BM_ExistAliases/plain/100000", 2.0);
    ratio("EXIST, long / plain names, 100000", "BM_ExistAliases/long/100000",
          "BM_ExistAliases/plain/100000", 0);
    ratio("EXIST of a long name, crafted / long, 100000", "BM_ExistLongName/crafted/100000",
          "BM_ExistLongName/long/100000", 2.0);
    for (const char* entries : {"1000", "100000"}) {
        for (const char* kind : {"present", "missing"}) {
            const std::string what =
                std::string("EXIST of one name / stat, ") + kind + ", " + entries;
            ratio(what.c_str(), std::string("BM_ExistOne/") + kind + "/" + entries,
                  std::string("BM_StatOne/") + kind + "/" + entries, 3.0);
        }
        const std::string what = std::string("first EXIST in a folder / stat, ") + entries;
        ratio(what.c_str(), std::string("BM_ExistFirst/") + entries,
              std::string("BM_StatOne/present/") + entries, 0);
    }
    ratio("DISKFREE / statvfs", "BM_DiskFree", "BM_Statvfs", 2.0);
    ratio("DOSVERSION / its DOS3CALL request", "BM_DosVersion", "BM_Dos3CallVersion", 0);
    if (time("BM_ExistFirst/100000") != 0) {
        std::printf("%-46s %8.1f\n", "kept listing, bytes per entry, 100000 names",
                    keptBytesPerEntry(100000, Names::kPlain));
        std::printf("%-46s %8.1f\n", "kept listing, bytes per entry, 100000 long",
                    keptBytesPerEntry(100000, Names::kLong));
    }
    benchmark::Shutdown();
}
