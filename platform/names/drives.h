// The drive table: letters mapped to host folders, with what DOS knows of each drive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "host/host_facts.h"
#include "names/dos_error.h"
#include "names/fcb_name.h"

namespace vdm::dos {

struct Geometry {
    uint16_t bytesPerSector;
    uint16_t sectorsPerCluster;
    uint16_t totalClusters;
    uint16_t freeClusters;
};

// A drive as one request sees it, copied out of the table.
struct Drive {
    char letter = 0;  // 'A' to 'Z'
    // The host folder mapped, held open: its path may change or go, the drive stays on it.
    // None: no disk in the drive.
    std::shared_ptr<const HostFolder> hostFolder;
    bool removable = false;  // may hold no medium, asked at each use
    bool notReady = false;   // a disk taken out by the host
    // The DOS names of the folders from the drive's folder down to its current folder (not on
    // the host's own drives).
    std::vector<FcbName> currentFolders;
    std::optional<FcbName> label;      // the volume label, in the same fixed form
    bool labelSet = false;             // by the host: label stands, present or not
    std::optional<uint32_t> serial;    // set by the host, else the host volume's
    std::optional<Geometry> geometry;  // set by the host, else the folder's real size

    // One of the host system's own drives (Windows', or a share of its), whose folder is
    // reached by its path: its current folder is the process's own there, as the host keeps it.
    bool hostDrive() const { return hostFolder && reachedByPath(*hostFolder); }
};

inline Drive driveOn(char letter, HostFolder hostFolder) {
    Drive drive;
    drive.letter = letter;
    if (hostFolder) drive.hostFolder = std::make_shared<const HostFolder>(std::move(hostFolder));
    return drive;
}

// The drive table as a part of the machine: the drives by letter and the current drive.
class DriveTable {
  public:
    static DriveTable& instance();

    // The drive with that letter (any case), none for an invalid drive.
    std::optional<Drive> lettered(char letter);
    // A drive number as DOS reads DL: 0 = the current drive, 1 = A:.
    std::optional<Drive> numbered(uint8_t number);
    // The process's current drive on Windows, at each request, unless the host made a mapped
    // drive current since the process's current folder last changed.
    char currentLetter();
    // Refused for an invalid drive, or one of the host's own that the host refuses to make
    // current.
    bool setCurrent(char letter);
    // The drive's current folder, by the DOS names of the folders down to it; refused when the
    // drive is gone.
    bool setCurrentFolders(char letter, std::vector<FcbName> folders);
    // For the host's settings: runs edit on the letter's entry (none: no drive), under the
    // table's lock. False for an invalid letter, and when there is no memory for the table or
    // the change (nothing is thrown to the host).
    bool change(char letter, const std::function<bool(std::optional<Drive>& drive)>& edit);
    // Back to the start, taken at the table's next use: on Windows every drive Windows has,
    // at its root, the current drive the process's own; elsewhere C: the host's current
    // folder and the current drive. A: is a floppy drive with no disk where the host has
    // none of its own.
    void reset();

  private:
    struct Drives {
        std::array<std::optional<Drive>, 26> byLetter;
        char current = 'C';
        // The host made a mapped drive current while the process's current folder was
        // hostCurrentFolderThen: it stays current until that changes.
        bool mappedCurrent = false;
        std::string hostCurrentFolderThen;
        bool made = false;  // the start state's drives are in
    };

    DriveTable() = default;
    static Drives startDrives();
    Drives& made(std::unique_lock<std::shared_mutex>& held);
    // What reader reads of the drives, made where they are not yet, under the shared lock
    // while they are.
    template <class Reader>
    auto read(Reader reader);

    std::shared_mutex lock_;
    Drives drives_;
};

// The label the host set (or removed), else that of the volume the folder lies on, where the
// host system keeps one (Windows does).
std::optional<FcbName> volumeLabel(const Drive& drive);
// The same, with the folder's volume as the caller has already asked it of the host.
std::optional<FcbName> volumeLabel(const Drive& drive, const std::optional<HostVolume>& volume);

// Asks the critical-error handler, as long as it answers retry, while the drive is not
// ready; updates drive to what the table holds after each answer. kNoError once it is ready,
// kPathNotFound when the drive is gone meanwhile, kFailedCriticalError when the handler fails.
Error awaitReady(Drive& drive);

}  // namespace vdm::dos
