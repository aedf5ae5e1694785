// DRIVELIB over DOS on host folders: any bytes as EXIST names and as the names of a fixture
// folder's entries, any sequence of EXIST calls (the empty name included) between the other
// exports, any drive map. EXIST answers -1 or 0, leaves the task's error mode as it found it
// and never calls the critical-error handler; no search reaches the fixture's sibling folder,
// whose marker file must never be found; every DOS block and selector is given back.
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

namespace {

namespace fs = std::filesystem;

// <temp>/DRIVE is the folder the drives map into; <temp>/SECRET beside it holds the marker.
struct Fixture {
    TempFolder root;
    fs::path drive = root.path() / "DRIVE";
    Fixture() {
        root.folder("DRIVE");
        root.file("SECRET/ZZMARKER.ZZZ", "must never be found");
    }
};

// Names a search may find only by leaving the drive's folder.
bool outsideName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name == "SECRET" || name == "ZZMARKER.ZZZ";
}

unsigned critical_errors = 0;
int countCriticalError(char, void*) {
    ++critical_errors;
    return VDM_CRITICAL_FAIL;
}

// Up to 8 entries, files or folders, each in the drive's folder or in a folder made before
// it, named with any bytes a host file name can hold. Returns the folders made.
std::vector<fs::path> makeEntries(FuzzedDataProvider& in, const fs::path& drive) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(drive, error)) fs::remove_all(entry, error);
    std::vector<fs::path> folders{drive};
    const int count = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        std::string name = in.ConsumeRandomLengthString(24);
        std::erase_if(name, [](char c) { return c == '/' || c == '\0'; });
        const fs::path& parent = folders[in.ConsumeIntegralInRange<size_t>(0, folders.size() - 1)];
        const bool folder = in.ConsumeBool();
        if (name.empty() || name == "." || name == ".." || outsideName(name)) continue;
        const fs::path path = parent / name;
        if (folder) {
            if (fs::create_directory(path, error)) folders.push_back(path);
        } else {
            std::ofstream{path};
        }
    }
    return folders;
}

struct Drives {
    bool geometry = false;  // C: has a fixed geometry
    uint16_t bytes_per_sector = 0, sectors_per_cluster = 0, total = 0, free = 0;
    uint32_t serial = 0;
    unsigned version = 622;
};

// C: always inside the fixture (by default it would be the host's current folder); D: and E:
// at times, and D: at times not ready; the current drive any of them.
Drives mapDrives(FuzzedDataProvider& in, const std::vector<fs::path>& folders) {
    Drives d;
    for (char letter : {'C', 'D', 'E'}) {
        if (letter != 'C' && in.ConsumeBool()) continue;
        const fs::path& folder = folders[in.ConsumeIntegralInRange<size_t>(0, folders.size() - 1)];
        require(VdmMapDrive(letter, folder.c_str()) == 1, "VdmMapDrive of a fixture folder");
    }
    VdmSetDriveNotReady('D', in.ConsumeBool());
    VdmSetCurrentDrive(char('A' + in.ConsumeIntegralInRange(0, 5)));
    VdmSetVolumeLabel('C', in.ConsumeBool() ? in.ConsumeRandomLengthString(12).c_str() : nullptr);
    d.serial = in.ConsumeIntegral<uint32_t>();
    VdmSetVolumeSerial('C', d.serial);
    if (in.ConsumeBool()) {
        d.bytes_per_sector = in.ConsumeIntegral<uint16_t>();
        d.sectors_per_cluster = in.ConsumeIntegral<uint16_t>();
        d.total = in.ConsumeIntegral<uint16_t>();
        d.free = in.ConsumeIntegral<uint16_t>();
        d.geometry = VdmSetDriveGeometry('C', d.bytes_per_sector, d.sectors_per_cluster, d.total,
                                         d.free) == 1;
    }
    if (in.ConsumeBool()) {
        const unsigned major = in.ConsumeIntegralInRange(0, 9),
                       minor = in.ConsumeIntegralInRange(0, 99);
        VdmSetDosVersion(major, minor);
        d.version = major * 100 + minor;
    }
    return d;
}

// Under any error mode of the task, the one that lets critical errors through included.
void checkExist(const std::string& name, uint16_t mode) {
    SETERRORMODE(mode);
    const unsigned before = critical_errors;
    const int16_t answer = EXIST(name.c_str());
    const std::string call = "EXIST(\"" + name + "\")";
    require(answer == VB_TRUE || answer == VB_FALSE, call + " answered " + std::to_string(answer));
    require(VdmTaskErrorMode() == mode, call + " left the error mode changed");
    require(critical_errors == before, call + " called the critical-error handler");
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
    const uint64_t cluster = uint64_t(d.bytes_per_sector) * d.sectors_per_cluster;
    // 0FFFFh sectors per cluster is what get free space answers for a drive it cannot read.
    const bool unreadable = d.sectors_per_cluster == 0xFFFF;
    const auto bytes = [&](uint16_t clusters) {
        return unreadable ? -1 : int32_t(std::min<uint64_t>(cluster * clusters, INT32_MAX));
    };
    require(size == bytes(d.total), call + ": DISKSIZE " + std::to_string(size));
    require(free == bytes(d.free), call + ": DISKFREE " + std::to_string(free));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fixture fixture;
    FuzzedDataProvider in(data, size);
    VdmReset();
    VdmSetCriticalErrorHandler(countCriticalError, nullptr);
    const Drives drives = mapDrives(in, makeEntries(in, fixture.drive));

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
        require(VdmSelectorsHeld() == 0, "a selector is held after a call");
        require(VdmDosBlocksHeld() == 0, "a DOS block is held after a call");
    }
    VdmSetCriticalErrorHandler(nullptr, nullptr);
    return 0;
}
