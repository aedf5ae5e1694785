/*
 * Keeps the drives by letter, both those mapped to a host folder and the host's own, behind one
 * reader-writer lock. Whichever call first needs the table after a start or reset builds it; later
 * readers share the lock, while changes take it exclusively. Lookups hand out copies, so a request
 * works on its own Drive and sees a later change only by looking the letter up again. awaitReady
 * does just that between retries, until the drive is usable or the critical-error handler gives
 * up.
 */
#include "names/drives.h"

#include <array>
#include <filesystem>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <system_error>
#include <utility>

#include "host/code_page.h"
#include "host/host_facts.h"
#include "kernel/critical_error.h"
#include "vbguard.h"

namespace vdm::dos {
namespace {

Drive hostDriveEntry(const HostDrive& host) {
    Drive drive = driveOn(host.letter, hostDriveRoot(host.letter));
    drive.removable = host.removable;
    return drive;
}

std::optional<unsigned> indexOf(char letter) {
    const char c = upperAscii(letter);
    if (c < 'A' || c > 'Z') return std::nullopt;
    return static_cast<unsigned>(c - 'A');
}

}  // namespace

// Made on first use, so that the machine's start may reach it before this file's
// initialisers have run.
DriveTable& DriveTable::instance() {
    static DriveTable table;
    return table;
}

DriveTable::Drives DriveTable::startDrives() {
    Drives drives;
    drives.made = true;
    drives.byLetter[0] = driveOn('A', HostFolder());  // a floppy drive with no disk
    const auto own = hostDrives();
    for (const HostDrive& host : own) drives.byLetter[host.letter - 'A'] = hostDriveEntry(host);
    // The host's current folder becomes C: only where the host has no drive letters of its own; if
    // it cannot be opened, C: stays empty.
    if (!own.empty()) return drives;
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    if (HostFolder open; !error && (open = openHostFolder(hostText(folder))))
        drives.byLetter['C' - 'A'] = driveOn('C', std::move(open));
    return drives;
}

// C: takes the host's current folder at the table's first use after a start or reset, not
// at the start itself: a host that changes folder after loading libvdm is served there.
DriveTable::Drives& DriveTable::made(std::unique_lock<std::shared_mutex>&) {
    if (!drives_.made) drives_ = startDrives();
    return drives_;
}

// The reader runs under the lock, so it must not call back into the table.
template <class Reader>
auto DriveTable::read(Reader reader) {
    {
        std::shared_lock guard(lock_);
        if (drives_.made) return reader(std::as_const(drives_));
    }
    // The shared lock is gone by here, as it cannot be upgraded; another thread may build the
    // table in between, so made() tests again.
    std::unique_lock guard(lock_);
    return reader(std::as_const(made(guard)));
}

void DriveTable::reset() {
    std::unique_lock guard(lock_);
    drives_ = Drives{};
}

std::optional<Drive> DriveTable::lettered(char letter) {
    const auto index = indexOf(letter);
    if (!index) return std::nullopt;
    auto drive = read([&](const Drives& d) { return d.byLetter[*index]; });
    if (drive) return drive;
    // A drive the host gained since the table was made: a medium put in, a share connected.
    const auto host = hostDrive(upperAscii(letter));
    if (!host) return std::nullopt;
    // The host was asked without the lock, so another thread may have filled the slot meanwhile;
    // its entry is kept.
    std::unique_lock guard(lock_);
    auto& slot = made(guard).byLetter[*index];
    if (!slot) slot = hostDriveEntry(*host);
    return slot;
}

std::optional<Drive> DriveTable::numbered(uint8_t number) {
    if (number == 0) return lettered(currentLetter());
    // 1 is A: and 26 is Z:.
    if (number > 26) return std::nullopt;
    return lettered(static_cast<char>('A' + number - 1));
}

char DriveTable::currentLetter() {
    return read([](const Drives& d) {
        // The host's current drive wins, except while a mapped drive was made current and the
        // host's folder has not changed since: with D: mapped and chosen, D is answered until the
        // host moves elsewhere.
        const auto host = hostCurrentDrive();
        if (!host || (d.mappedCurrent && d.hostCurrentFolderThen == hostCurrentFolder()))
            return d.current;
        return d.byLetter[*host - 'A'] ? *host : d.current;
    });
}

bool DriveTable::setCurrent(char letter) {
    const auto index = indexOf(letter);
    if (!index) return false;
    std::unique_lock guard(lock_);
    Drives& d = made(guard);
    const auto& drive = d.byLetter[*index];
    // The host switches first, so its refusal leaves the table's current drive as it was.
    if (!drive || (drive->hostDrive() && !setHostCurrentDrive(drive->letter))) return false;
    d.current = drive->letter;
    d.mappedCurrent = !drive->hostDrive() && hostCurrentDrive().has_value();
    d.hostCurrentFolderThen = d.mappedCurrent ? hostCurrentFolder() : std::string();
    return true;
}

bool DriveTable::setCurrentFolders(char letter, std::vector<FcbName> folders) {
    const auto index = indexOf(letter);
    if (!index) return false;
    std::unique_lock guard(lock_);
    auto& drive = made(guard).byLetter[*index];
    if (!drive) return false;
    drive->currentFolders = std::move(folders);
    return true;
}

// The edit may fill an empty slot, as mapping a drive does. It runs under the exclusive lock, so
// it must not call the table, and answering false undoes nothing it changed.
bool DriveTable::change(char letter, const std::function<bool(std::optional<Drive>& drive)>& edit) {
    const auto index = indexOf(letter);
    if (!index) return false;
    return vb::guarded(false, [&] {
        std::unique_lock guard(lock_);
        return edit(made(guard).byLetter[*index]);
    });
}

std::optional<FcbName> volumeLabel(const Drive& drive) {
    // A label set to none also counts as set, and hides the host's.
    if (drive.labelSet) return drive.label;
    return volumeLabel(drive, drive.hostFolder ? hostVolume(*drive.hostFolder) : std::nullopt);
}

std::optional<FcbName> volumeLabel(const Drive& drive, const std::optional<HostVolume>& volume) {
    if (drive.labelSet) return drive.label;
    if (!volume || volume->label.empty()) return std::nullopt;
    // In the DOS's text, only what DOS allows in a label, cut to its 11 bytes between two
    // characters.
    const std::string upper = upperDosText(volume->label, '_');
    std::string text;
    for (size_t at = 0, bytes; at < upper.size(); at += bytes) {
        bytes = characterBytes(std::string_view(upper).substr(at));
        // After 10 bytes a two-byte character would make 12, so the label ends at 10.
        if (text.size() + bytes > 11) break;
        if (bytes == 1 && upper[at] != ' ' && !validNameCharacter(upper[at]))
            text += '_';
        else
            text.append(upper, at, bytes);
    }
    return labelName(text);
}

Error awaitReady(Drive& drive) {
    while (!drive.hostFolder || drive.notReady ||
           (drive.removable && !hostDriveReady(drive.letter))) {
        if (!CriticalErrorHandler::instance().retry(drive.letter)) return kFailedCriticalError;
        // No table lock is held while the handler decides, so a drive remapped or made ready
        // meanwhile is picked up here.
        auto again = DriveTable::instance().lettered(drive.letter);
        if (!again) return kPathNotFound;
        drive = std::move(*again);
    }
    return kNoError;
}

}  // namespace vdm::dos
