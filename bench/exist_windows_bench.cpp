// EXIST on Windows' own drives against GetFileAttributesA of the same name ("ratio"), timed in
// the same repetitions, in the same process: a hit and a miss in C:\windows, long folder
// names on the way, an entry named by its long name and a long name missing, a name relative
// to the process's current folder, a hit and a miss in a folder of 10,000 entries. Each figure is
// the median of the repetitions of a batch of calls, with the spread of the ratio (its lowest and
// highest).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "drivelib.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 15;
constexpr int kCalls = 2000;
constexpr int kEntries = 10000;
const char* const kBigFolder = "C:\\vbexist";

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Microseconds per call of a batch.
template <class Call>
double timed(Call call) {
    const auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    return microseconds(Clock::now() - start) / kCalls;
}

void timeAgainstWindows(const char* what, const std::string& name) {
    const int16_t answer = EXIST(name.c_str());
    const DWORD attributes = GetFileAttributesA(name.c_str());
    std::vector<double> ours, reference, ratios;
    volatile int sink = 0;
    for (int r = 0; r < kRepetitions; ++r) {
        const double oursUs = timed([&] { sink = sink + EXIST(name.c_str()); });
        const double referenceUs =
            timed([&] { sink = sink + static_cast<int>(GetFileAttributesA(name.c_str())); });
        ours.push_back(oursUs);
        reference.push_back(referenceUs);
        ratios.push_back(oursUs / referenceUs);
    }
    std::printf(
        "%-22s %-38s EXIST %2d: %8.2f us, GetFileAttributesA %s: %8.2f us, ratio %.2f "
        "(%.2f to %.2f)\n",
        what, name.c_str(), answer, median(ours),
        attributes == INVALID_FILE_ATTRIBUTES ? "none " : "found", median(reference),
        median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
}

void makeBigFolder() {
    CreateDirectoryA(kBigFolder, nullptr);
    char name[MAX_PATH];
    for (int i = 0; i < kEntries; ++i) {
        std::snprintf(name, sizeof name, "%s\\F%07d.TXT", kBigFolder, i);
        const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
}

void removeBigFolder() {
    char name[MAX_PATH];
    for (int i = 0; i < kEntries; ++i) {
        std::snprintf(name, sizeof name, "%s\\F%07d.TXT", kBigFolder, i);
        DeleteFileA(name);
    }
    RemoveDirectoryA(kBigFolder);
}

}  // namespace

int main() {
    makeBigFolder();
    SetCurrentDirectoryA("C:\\windows");
    std::printf("%d calls a repetition, %d repetitions\n", kCalls, kRepetitions);
    timeAgainstWindows("a hit in C:\\windows", "C:\\windows\\win.ini");
    timeAgainstWindows("a miss in C:\\windows", "C:\\windows\\nosuch.ini");
    timeAgainstWindows("long folder names", "C:\\Program Files\\Common Files\\System");
    // Under Wine, whose volumes keep no short names, an entry named by its long name shows
    // under the DOS's alias, which only its folder's listing tells.
    timeAgainstWindows("an entry's long name", "C:\\Program Files\\Common Files");
    timeAgainstWindows("a long name missing", "C:\\Program Files\\No Such Files");
    timeAgainstWindows("a relative name", "win.ini");
    timeAgainstWindows("a hit among 10,000", std::string(kBigFolder) + "\\F0005000.TXT");
    timeAgainstWindows("a miss among 10,000", std::string(kBigFolder) + "\\NOSUCH.TXT");
    SetCurrentDirectoryA("C:\\");
    removeBigFolder();
}
