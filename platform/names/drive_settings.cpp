// The host's side of the drive table.
#include <filesystem>
#include <optional>
#include <system_error>

#include "host/code_page.h"
#include "host/host_facts.h"
#include "names/drives.h"
#include "vbguard.h"
#include "vdm.h"

using vdm::dos::Drive;
using vdm::dos::DriveTable;
using DriveSlot = std::optional<Drive>;

namespace {

// Whether DOS can reach the open folder's entries: a name looked up inside it ("." itself)
// needs the right to search it, as every entry's facts do. Links among the entries, which
// the DOS leaves out, have no say.
bool entriesReadable(const vdm::HostFolder& hostFolder) {
    return vdm::hostFileFacts(hostFolder, ".").has_value();
}

int mapDrive(char letter, const std::optional<std::filesystem::path>& path) {
    if (!path) return 0;
    std::error_code error;
    const auto canonical = std::filesystem::canonical(*path, error);
    if (error || !std::filesystem::is_directory(canonical, error)) return 0;
    // A folder DOS could not list, or whose entries it could not read, is refused here rather
    // than failing every request later.
    vdm::HostFolder open = vdm::openHostFolder(vdm::hostText(canonical));
    if (!open || !entriesReadable(open)) return 0;
    return DriveTable::instance().change(letter, [&](DriveSlot& drive) {
        drive = vdm::dos::driveOn(vdm::upperAscii(letter), std::move(open));
        return true;
    });
}

}  // namespace

// The path is text at the DLL's boundary: the ANSI code page on Windows.
extern "C" int VdmMapDrive(char letter, const char* path) {
    if (!path) return 0;
    return vb::guarded(0, [&] {
#ifdef _WIN32
        const auto wide = vdm::wideFromAnsi(path);
        return mapDrive(letter, wide ? std::optional<std::filesystem::path>(*wide) : std::nullopt);
#else
        return mapDrive(letter, std::filesystem::path(path));
#endif
    });
}

extern "C" int VdmMapDriveW(char letter, const VdmWideChar* path) {
    if (!path) return 0;
    return vb::guarded(0, [&] {
#ifdef _WIN32
        return mapDrive(letter, std::filesystem::path(path));
#else
        const auto* units = reinterpret_cast<const uint16_t*>(path);
        const auto bytes = vdm::utf8FromUtf16({units, vdm::utf16Length(units)});
        return mapDrive(letter, bytes ? std::optional<std::filesystem::path>(*bytes) : std::nullopt);
#endif
    });
}

extern "C" int VdmSetVolumeLabel(char letter, const char* label) {
    std::optional<vdm::dos::FcbName> name;
    if (label && *label) {
        name = vdm::dos::labelName(label);
        if (!name) return 0;
    }
    return DriveTable::instance().change(letter, [&](DriveSlot& drive) {
        if (drive) {
            drive->label = name;
            drive->labelSet = true;
        }
        return drive.has_value();
    });
}

extern "C" int VdmSetVolumeSerial(char letter, uint32_t serial) {
    return DriveTable::instance().change(letter, [&](DriveSlot& drive) {
        if (drive) drive->serial = serial;
        return drive.has_value();
    });
}

extern "C" int VdmSetDriveGeometry(char letter, uint16_t bytesPerSector, uint16_t sectorsPerCluster,
                                   uint16_t totalClusters, uint16_t freeClusters) {
    if (bytesPerSector == 0 || sectorsPerCluster == 0 || freeClusters > totalClusters) return 0;
    return DriveTable::instance().change(letter, [&](DriveSlot& drive) {
        if (drive)
            drive->geometry = {bytesPerSector, sectorsPerCluster, totalClusters, freeClusters};
        return drive.has_value();
    });
}

extern "C" int VdmSetDriveNotReady(char letter, int notReady) {
    return DriveTable::instance().change(letter, [&](DriveSlot& drive) {
        if (!drive || (!notReady && !drive->hostFolder)) return false;
        drive->notReady = notReady != 0;
        return true;
    });
}

extern "C" char VdmCurrentDrive(void) {
    return vb::guarded('\0', [] { return vdm::dos::DriveTable::instance().currentLetter(); });
}

extern "C" int VdmSetCurrentDrive(char letter) {
    return vb::guarded(0, [&] { return vdm::dos::DriveTable::instance().setCurrent(letter); });
}
