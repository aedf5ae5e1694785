// DRIVELIB against the host calls underneath: enumerating a folder with EXIST beside a plain
// readdir loop, DISKFREE beside statvfs. Prints the ratios measured in the same run.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "../drivelib/drivelib.h"
#include "vdm.h"

namespace {

namespace fs = std::filesystem;

// C:\DIR holding `entries` files, made once per size; the folder goes when the program ends.
struct Fixture {
    fs::path root;
    explicit Fixture(int entries) {
        root = fs::temp_directory_path() /
               ("drivelib_bench." + std::to_string(getpid()) + "." + std::to_string(entries));
        fs::create_directories(root / "DIR");
        char name[16];
        for (int i = 0; i < entries; ++i) {
            std::snprintf(name, sizeof name, "F%07d.TXT", i);
            std::ofstream(root / "DIR" / name);
        }
    }
    ~Fixture() { fs::remove_all(root); }
};

const Fixture& fixture(int entries) {
    static std::map<int, Fixture> made;
    return made.try_emplace(entries, entries).first->second;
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
template <bool stat>
void BM_Readdir(benchmark::State& state) {
    const auto& f = fixture(static_cast<int>(state.range(0)));
    const std::string folder = (f.root / "DIR").string();
    for (auto _ : state) {
        int64_t found = 0;
        DIR* dir = opendir(folder.c_str());
        while (const dirent* d = readdir(dir)) {
            struct stat st;
            found += d->d_name[0] != '.' &&
                     (!stat || fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0);
        }
        closedir(dir);
        benchmark::DoNotOptimize(found);
    }
}

void BM_DiskFree(benchmark::State& state) {
    VdmMapDrive('C', fs::temp_directory_path().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(DISKFREE(3));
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
BENCHMARK(BM_DiskFree);
BENCHMARK(BM_Statvfs);

// Keeps each benchmark's time per iteration (ns) for the ratios.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            ns[run.benchmark_name()] =
                run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    auto& ns = recorder.ns;
    auto ratio = [&](const char* what, const std::string& a, const std::string& b, double goal) {
        if (!ns.count(a) || !ns.count(b)) return;
        std::printf("%-44s %8.2f", what, ns[a] / ns[b]);
        std::printf(goal > 0 ? "  (goal <= %.1f)\n" : "\n", goal);
    };
    ratio("EXIST enumeration / readdir, 10000 entries", "BM_ExistEnumerate/10000",
          "BM_Readdir/10000", 3.0);
    ratio("EXIST enumeration / readdir, 20000 entries", "BM_ExistEnumerate/20000",
          "BM_Readdir/20000", 3.0);
    ratio("EXIST enumeration / readdir+fstatat, 10000", "BM_ExistEnumerate/10000",
          "BM_ReaddirStat/10000", 0);
    ratio("EXIST enumeration, 20000 / 10000 entries", "BM_ExistEnumerate/20000",
          "BM_ExistEnumerate/10000", 2.3);
    ratio("DISKFREE / statvfs", "BM_DiskFree", "BM_Statvfs", 2.0);
    benchmark::Shutdown();
}
