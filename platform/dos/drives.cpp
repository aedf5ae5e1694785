#include "dos/drives.h"

#include <array>
#include <filesystem>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <system_error>

#include "core/code_page.h"
#include "core/host_facts.h"
#include "kernel/critical_error.h"
#include "vbguard.h"

namespace vdm::dos {
namespace {

struct Table {
    std::array<std::optional<Drive>, 26> drives;
    char current_drive = 'C';
    // The host made a mapped drive current while the process's current folder was
    // host_current_folder: it stays current until that changes.
    bool mapped_current = false;
    std::string host_current_folder;
    bool made = false;  // the start state's drives are in
};

constinit std::shared_mutex lock;

Drive hostDriveEntry(const HostDrive& host) {
    Drive drive = driveOn(host.letter, hostDriveRoot(host.letter));
    drive.host_drive = true;
    drive.removable = host.removable;
    return drive;
}

Table startTable() {
    Table table;
    table.made = true;
    table.drives[0] = driveOn('A', HostFolder());  // a floppy drive with no disk
    const auto own = hostDrives();
    for (const HostDrive& host : own) table.drives[host.letter - 'A'] = hostDriveEntry(host);
    if (!own.empty()) return table;
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    if (HostFolder open; !error && (open = openHostFolder(hostText(folder))))
        table.drives['C' - 'A'] = driveOn('C', std::move(open));
    return table;
}

// Constructed on first use, so that the machine's start may reach it before this file's
// initialisers have run.
Table& table() {
    static Table t;
    return t;
}

// C: takes the host's current folder at the table's first use after a start or reset, not
// at the start itself: a host that changes folder after loading libvdm is served there.
Table& madeTable(std::unique_lock<std::shared_mutex>&) {
    Table& t = table();
    if (!t.made) t = startTable();
    return t;
}

template <class Read>
auto readTable(Read read) {
    {
        std::shared_lock guard(lock);
        if (table().made) return read(table());
    }
    std::unique_lock guard(lock);
    return read(madeTable(guard));
}

std::optional<unsigned> indexOf(char letter) {
    const char c = upperAscii(letter);
    if (c < 'A' || c > 'Z') return std::nullopt;
    return static_cast<unsigned>(c - 'A');
}

}  // namespace

void DriveTable::reset() {
    std::unique_lock guard(lock);
    table() = Table{};
}

std::optional<FcbName> volumeLabel(const Drive& drive) {
    if (drive.label_set) return drive.label;
    return volumeLabel(drive, drive.host_folder ? hostVolume(*drive.host_folder) : std::nullopt);
}

std::optional<FcbName> volumeLabel(const Drive& drive, const std::optional<HostVolume>& volume) {
    if (drive.label_set) return drive.label;
    if (!volume || volume->label.empty()) return std::nullopt;
    // In the DOS's text, only what DOS allows in a label, cut to its 11 bytes between two
    // characters.
    const std::string upper = upperDosText(volume->label, '_');
    std::string text;
    for (size_t at = 0, bytes; at < upper.size(); at += bytes) {
        bytes = characterBytes(std::string_view(upper).substr(at));
        if (text.size() + bytes > 11) break;
        if (bytes == 1 && upper[at] != ' ' && !validNameCharacter(upper[at]))
            text += '_';
        else
            text.append(upper, at, bytes);
    }
    return labelName(text);
}

std::optional<Drive> driveLettered(char letter) {
    const auto index = indexOf(letter);
    if (!index) return std::nullopt;
    auto drive = readTable([&](const Table& t) { return t.drives[*index]; });
    if (drive) return drive;
    // A drive the host gained since the table was made: a medium put in, a share connected.
    const auto host = hostDrive(upperAscii(letter));
    if (!host) return std::nullopt;
    std::unique_lock guard(lock);
    auto& slot = madeTable(guard).drives[*index];
    if (!slot) slot = hostDriveEntry(*host);
    return slot;
}

std::optional<Drive> driveNumbered(uint8_t number) {
    if (number == 0) return driveLettered(currentDriveLetter());
    if (number > 26) return std::nullopt;
    return driveLettered(static_cast<char>('A' + number - 1));
}

char currentDriveLetter() {
    return readTable([](const Table& t) {
        const auto host = hostCurrentDrive();
        if (!host || (t.mapped_current && t.host_current_folder == hostCurrentFolder()))
            return t.current_drive;
        return t.drives[*host - 'A'] ? *host : t.current_drive;
    });
}

bool setCurrentDrive(char letter) {
    const auto index = indexOf(letter);
    if (!index) return false;
    std::unique_lock guard(lock);
    Table& t = madeTable(guard);
    const auto& drive = t.drives[*index];
    if (!drive || (drive->host_drive && !setHostCurrentDrive(drive->letter))) return false;
    t.current_drive = drive->letter;
    t.mapped_current = !drive->host_drive && hostCurrentDrive().has_value();
    t.host_current_folder = t.mapped_current ? hostCurrentFolder() : std::string();
    return true;
}

bool setDriveCurrentFolder(char letter, std::vector<FcbName> folders) {
    const auto index = indexOf(letter);
    if (!index) return false;
    std::unique_lock guard(lock);
    auto& drive = madeTable(guard).drives[*index];
    if (!drive) return false;
    drive->current_folder = std::move(folders);
    return true;
}

Error awaitReady(Drive& drive) {
    while (!drive.host_folder || drive.not_ready ||
           (drive.removable && !hostDriveReady(drive.letter))) {
        if (!CriticalErrorHandler::instance().retry(drive.letter)) return kFailedCriticalError;
        auto again = driveLettered(drive.letter);
        if (!again) return kPathNotFound;
        drive = std::move(*again);
    }
    return kNoError;
}

bool changeDrive(char letter, const std::function<bool(std::optional<Drive>& drive)>& change) {
    const auto index = indexOf(letter);
    if (!index) return false;
    return vb::guarded(false, [&] {
        std::unique_lock guard(lock);
        Table& t = madeTable(guard);
        return change(t.drives[*index]);
    });
}

}  // namespace vdm::dos
