// DRIVELIB over DOS on host folders: any bytes as EXIST names and as the name of one entry
// of a fixture folder, any sequence of EXIST calls (the empty name included) between the
// other exports, any drive map over the fixture's folders. EXIST answers -1 or 0, leaves the
// task's error mode as it found it and never calls the critical-error handler; no search
// reaches the fixture's sibling folder, whose marker file must never be found (links to it
// stand inside the drive's folder); every DOS block and selector is given back.
//
// The fixture is made once: each input renames its one fuzzed entry and sets every drive
// setting it depends on, so no folder is rebuilt and no machine reset runs per input.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "drivelib.h"
#include "fuzz_check.h"
#include "temp_folder.h"
#include "vdm.h"
#include "win16.h"

namespace {

namespace fs = std::filesystem;

// Names a search may find only by leaving the drive's folder.
bool outsideName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name == "SECRET" || name == "ZZMARKER.ZZZ";
}

// <temp>/DRIVE is the folder the drives map into, small but with every kind of name DOS
// shows differently; <temp>/SECRET beside it holds the marker.
struct Fixture {
    TempFolder root;
    fs::path drive = root.path() / "DRIVE";
    fs::path fuzzed = drive / "FUZZ" / "ENTRY";  // renamed by every input
    std::vector<fs::path> folders;               // the drives map to these
    Fixture() {
        root.file("SECRET/ZZMARKER.ZZZ", "must never be found");
        for (const char* file : {"README.TXT", "readme.txt", "longfilename.text", "my file.txt",
                                 ".hidden", "A~1.TXT", "SUB/INNER.DAT", "SUB/DEEP/X.TXT",
                                 "SUB/longer sub name/Y", "long folder name/Z.TXT", "FUZZ/ENTRY"})
            root.file(std::string("DRIVE/") + file, "x");
        root.folder("DRIVE/EMPTY");
        std::error_code noLinks;  // links are never followed, so they lead nowhere
        fs::create_directory_symlink(root.path() / "SECRET", drive / "LINK", noLinks);
        fs::create_directory_symlink("..", drive / "SUB" / "UP", noLinks);
        fs::create_symlink(root.path() / "SECRET" / "ZZMARKER.ZZZ", drive / "MARKER.LNK", noLinks);
        for (const char* folder : {"", "SUB", "SUB/DEEP", "EMPTY", "FUZZ"})
            folders.push_back(drive / folder);
    }
    // The fuzzed entry under any name a host file name can hold; kept when the host refuses.
    void renameEntry(std::string name) {
        std::erase_if(name, [](char c) { return c == '/' || c == '\0'; });
        if (name.empty() || name == "." || name == ".." || outsideName(name)) return;
        std::error_code error;
        const fs::path to = fuzzed.parent_path() / name;
        fs::rename(fuzzed, to, error);
        if (!error) fuzzed = to;
    }
};

unsigned criticalErrors = 0;
int countCriticalError(char, void*) {
    ++criticalErrors;
    return VDM_CRITICAL_FAIL;
}

struct Drives {
    bool geometry = false;  // C: has a fixed geometry
    uint16_t bytesPerSector = 0, sectorsPerCluster = 0, total = 0, free = 0;
    uint32_t serial = 0;
    unsigned version = 622;
};

// C:, D: and E: inside the fixture (by default C: would be the host's current folder), each
// mapped afresh, so with its current folder at the root and no settings of an earlier input;
// D: at times not ready; the current drive any of A: to E: (F: names no drive).
Drives mapDrives(FuzzedDataProvider& in, const std::vector<fs::path>& folders) {
    Drives d;
    for (char letter : {'C', 'D', 'E'}) {
        const fs::path& folder = folders[in.ConsumeIntegralInRange<size_t>(0, folders.size() - 1)];
        require(VdmMapDrive(letter, folder.c_str()) == 1, "VdmMapDrive of a fixture folder");
    }
    VdmSetDriveNotReady('D', in.ConsumeBool());
    VdmSetCurrentDrive('C');
    VdmSetCurrentDrive(char('A' + in.ConsumeIntegralInRange(0, 5)));
    VdmSetVolumeLabel('C', in.ConsumeBool() ? in.ConsumeRandomLengthString(12).c_str() : nullptr);
    d.serial = in.ConsumeIntegral<uint32_t>();
    VdmSetVolumeSerial('C', d.serial);
    if (in.ConsumeBool()) {
        d.bytesPerSector = in.ConsumeIntegral<uint16_t>();
        d.sectorsPerCluster = in.ConsumeIntegral<uint16_t>();
        d.total = in.ConsumeIntegral<uint16_t>();
        d.free = in.ConsumeIntegral<uint16_t>();
        d.geometry =
            VdmSetDriveGeometry('C', d.bytesPerSector, d.sectorsPerCluster, d.total, d.free) == 1;
    }
    unsigned major = 6, minor = 22;
    if (in.ConsumeBool()) {
        major = in.ConsumeIntegralInRange(0, 9);
        minor = in.ConsumeIntegralInRange(0, 99);
    }
    VdmSetDosVersion(major, minor);
    d.version = major * 100 + minor;
    return d;
}

// Under any error mode of the task, the one that lets critical errors through included.
void checkExist(const std::string& name, uint16_t mode) {
    SETERRORMODE(mode);
    const unsigned before = criticalErrors;
    const int16_t answer = EXIST(name.c_str());
    const std::string call = "EXIST(\"" + name + "\")";
    require(answer == VB_TRUE || answer == VB_FALSE, call + " answered " + std::to_string(answer));
    require(VdmTaskErrorMode() == mode, call + " left the error mode changed");
    require(criticalErrors == before, call + " called the critical-error handler");
    if (answer == VB_TRUE) {
        VdmRegisters regs{};
        regs.eax = 0x2F00;
        DOS3CALL(&regs);
        const auto* dta = static_cast<const VdmDiskTransferArea*>(regs.es_bx);
        const size_t length = strnlen(dta->name, sizeof dta->name);
        require(length < sizeof dta->name, call + " left a name without its NUL");
        require(!outsideName(dta->name), call + " found " + dta->name + " outside the drive");
    }
}

// DISKSIZE and DISKFREE: -1 or a byte count; C: with a fixed geometry gives its exact size.
void checkDiskSpace(int16_t drive, const Drives& d) {
    const int32_t size = DISKSIZE(drive), free = DISKFREE(drive);
    const std::string call = "drive " + std::to_string(drive);
    require(size >= -1 && free >= -1, call + ": a negative size other than -1");
    if (drive != 3 || !d.geometry) return;
    const uint64_t cluster = uint64_t(d.bytesPerSector) * d.sectorsPerCluster;
    // 0FFFFh sectors per cluster is what get free space answers for a drive it cannot read.
    const bool unreadable = d.sectorsPerCluster == 0xFFFF;
    const auto bytes = [&](uint16_t clusters) {
        return unreadable ? -1 : int32_t(std::min<uint64_t>(cluster * clusters, INT32_MAX));
    };
    require(size == bytes(d.total), call + ": DISKSIZE " + std::to_string(size));
    require(free == bytes(d.free), call + ": DISKFREE " + std::to_string(free));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    FuzzedDataProvider in(data, size);
    VdmSetCriticalErrorHandler(countCriticalError, nullptr);
    // The transfer area, which the program owns, starts blank: no search of an earlier input
    // goes on in this one.
    VdmRegisters regs{};
    regs.eax = 0x2F00;
    DOS3CALL(&regs);
    std::memset(static_cast<VdmDiskTransferArea*>(regs.es_bx), 0, sizeof(VdmDiskTransferArea));
    fixture.renameEntry(in.ConsumeRandomLengthString(24));
    const Drives drives = mapDrives(in, fixture.folders);

    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 0:
                checkExist("", in.ConsumeIntegral<uint16_t>());
                break;
            case 1:
                checkDiskSpace(in.ConsumeIntegral<int16_t>(), drives);
                break;
            case 2: {
                const auto drive = in.ConsumeIntegral<int16_t>();
                const int32_t serial = DISKSERIAL(drive);
                if (drives.version < 400) require(serial == 0, "DISKSERIAL before DOS 4.00");
                if (drives.version >= 400 && drive == 3)
                    require(serial == int32_t(drives.serial), "DISKSERIAL of C:");
                break;
            }
            case 3:
                require(DOSVERSION() == int16_t(drives.version), "DOSVERSION");
                break;
            default:
                checkExist(in.ConsumeRandomLengthString(300), in.ConsumeIntegral<uint16_t>());
                break;
        }
    }
    // What is held stays held: once per input finds it (a count of selectors walks the
    // whole descriptor table).
    require(VdmSelectorsHeld() == 0, "a selector is held after the calls");
    require(VdmDosBlocksHeld() == 0, "a DOS block is held after the calls");
    VdmSetCriticalErrorHandler(nullptr, nullptr);
    return 0;
}
