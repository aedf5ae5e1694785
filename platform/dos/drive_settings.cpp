// The host's side of the drive table.
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/code_page.h"
#include "core/host_facts.h"
#include "dos/drives.h"
#include "vbguard.h"
#include "vdm.h"

using vdm::dos::changeDrive;
using vdm::dos::Drive;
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
    return changeDrive(letter, [&](DriveSlot& drive) {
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
    return changeDrive(letter, [&](DriveSlot& drive) {
        if (drive) {
            drive->label = name;
            drive->label_set = true;
        }
        return drive.has_value();
    });
}

extern "C" int VdmSetVolumeSerial(char letter, uint32_t serial) {
    return changeDrive(letter, [&](DriveSlot& drive) {
        if (drive) drive->serial = serial;
        return drive.has_value();
    });
}

extern "C" int VdmSetDriveGeometry(char letter, uint16_t bytes_per_sector,
                                   uint16_t sectors_per_cluster, uint16_t total_clusters,
                                   uint16_t free_clusters) {
    if (bytes_per_sector == 0 || sectors_per_cluster == 0 || free_clusters > total_clusters)
        return 0;
    return changeDrive(letter, [&](DriveSlot& drive) {
        if (drive)
            drive->geometry = {bytes_per_sector, sectors_per_cluster, total_clusters,
                               free_clusters};
        return drive.has_value();
    });
}

extern "C" int VdmSetDriveNotReady(char letter, int not_ready) {
    return changeDrive(letter, [&](DriveSlot& drive) {
        if (!drive || (!not_ready && !drive->host_folder)) return false;
        drive->not_ready = not_ready != 0;
        return true;
    });
}

extern "C" char VdmCurrentDrive(void) {
    return vb::guarded('\0', [] { return vdm::dos::currentDriveLetter(); });
}

extern "C" int VdmSetCurrentDrive(char letter) {
    return vb::guarded(0, [&] { return vdm::dos::setCurrentDrive(letter); });
}
