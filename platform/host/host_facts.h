// What the platform learns from the host system where the standard library does not tell it
// alike on every host: folders held open and read without following links, an entry's
// attributes, a folder's change stamp, names compared as the host compares them, the real
// volume's serial number, label and space, the host's own drives and current folders, the
// local time. Everything else goes through std::filesystem, shared. The files named
// host_facts_*, folder_stamp_* and host_names_* hold the answers of each system.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#ifdef _WIN32
#include "host/windows_handle.h"
#endif

namespace vdm {

// Host paths as the platform's text: bytes as they are on POSIX, UTF-8 on Windows (where a
// malformed sequence or a lone surrogate becomes U+FFFD). Neither throws.
std::filesystem::path hostPath(std::string_view text);
std::string hostText(const std::filesystem::path& path);

#ifdef _WIN32
// On Windows a folder comes in one of two shapes, chosen where it is reached. Held open by its
// handle, everything below it is reached from the open folder itself, so that renaming or
// replacing its path leads nowhere else. volumeRoot: for a folder opened from its path, the
// root of the volume that path lay on ("C:\"); empty for one opened from its parent.
struct HeldFolder {
    Handle handle;
    std::wstring volumeRoot;
};
// The folders of Windows' own drives, by their full paths: reached as Windows' own path
// functions reach them (redirection of a 32-bit process included) and held by no handle, so
// that the DOS never keeps Windows from removing or renaming them.
struct FolderByPath {
    std::wstring path;
};
#endif

// A host folder, closed with the object.
class HostFolder {
  public:
#ifdef _WIN32
    using Shape = std::variant<std::monostate, HeldFolder, FolderByPath>;
    HostFolder() = default;
    explicit HostFolder(HeldFolder held) : shape_(std::move(held)) {}
    explicit HostFolder(FolderByPath byPath) : shape_(std::move(byPath)) {}
    const Shape& shape() const {
        return shape_;
    }
    explicit operator bool() const {
        return !std::holds_alternative<std::monostate>(shape_);
    }

  private:
    Shape shape_;
#else
    // Held open by a descriptor, so that a walk never passes a link put in its way: everything
    // below it is reached from the open folder itself.
    using Native = int;
    static constexpr Native kClosed = -1;
    HostFolder() = default;
    explicit HostFolder(Native native) : native_(native) {}
    HostFolder(HostFolder&& other) noexcept : native_(std::exchange(other.native_, kClosed)) {}
    HostFolder& operator=(HostFolder&& other) noexcept {
        std::swap(native_, other.native_);
        return *this;
    }
    ~HostFolder();
    Native native() const {
        return native_;
    }
    explicit operator bool() const {
        return native_ != kClosed;
    }

  private:
    Native native_ = kClosed;
#endif
};

// Whether a folder may stay open between requests without getting in the host's way: on POSIX
// an open folder can still be renamed and removed; on Windows an open handle stops both, so a
// request opens what it needs and closes it before it returns.
#ifdef _WIN32
inline constexpr bool kFoldersMayStayOpen = false;
#else
inline constexpr bool kFoldersMayStayOpen = true;
#endif

// The folder at a host path (the platform's text, as hostText gives it), held open; closed
// when there is none or it cannot be read.
HostFolder openHostFolder(const std::string& path);

// Whether the host finds entries by names its listings do not show (hostEntryNamed): Windows
// does, POSIX never.
#ifdef _WIN32
inline constexpr bool kHostFindsUnlisted = true;
#else
inline constexpr bool kHostFindsUnlisted = false;
#endif

// Whether a folder is one of the host's own drives' (Windows'), reached by its path as the
// host's own path functions reach it, rather than held open: a name that its listing does not
// show is then asked of the host as the request gave it, as Windows' path functions take it.
bool reachedByPath(const HostFolder& folder);

// An entry that the host finds in a folder by a name its listing of the folder need not show:
// Windows finds entries by the short names it gives them (Wine's included, which its volumes do
// not keep), by names that its path functions read alike (trailing dots and blanks), and in a
// 32-bit process on 64-bit Windows the folders it exempts from redirection and its sysnative
// view. In a folder held open, nothing through a link. Its own name as the host lists it (for a
// folder that no listing shows, the name asked by) and the short name the host gives it (empty
// for none). Always none on POSIX, whose listings show every entry by its one name.
struct HostNamedEntry {
    std::string name;
    std::string shortName;
    bool folder;
};
std::optional<HostNamedEntry> hostEntryNamed(const HostFolder& folder, const std::string& name);

// A folder inside an open one, never through a link of a folder held open; closed when it is
// not a folder (on Windows' own drives, as Windows sees them: in a 32-bit process on 64-bit
// Windows a folder below the Windows folder that Windows does not show is opened all the same,
// as Windows may still show folders below it).
HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name);
// The same folder again, open on its own (with a read position of its own); closed when the
// folder has been deleted.
HostFolder reopenHostFolder(const HostFolder& folder);

struct HostEntry {
    std::string_view name;
    bool folder;  // else a regular file
    bool hidden;  // a dot file on POSIX; Windows' own attribute there
    bool system;  // Windows' own attribute; never on POSIX
    // The short name the volume stores for it (Windows', where the name is no 8.3 name and the
    // volume keeps short names); empty for none, always on POSIX.
    std::string_view shortName;
    // A short name Windows finds it by that its volume does not store (Wine's, made of a hash of
    // the long name): not its DOS name, but no other entry's either. Empty for none.
    std::string_view hashedShortName;
};
// Whether a listing's hidden and system bits hold for as long as its folder is unchanged: on
// POSIX they follow from the name (a dot file); Windows changes them without a change to the
// folder, so that only the entry itself tells them.
#ifdef _WIN32
inline constexpr bool kListedHiddenHolds = false;
#else
inline constexpr bool kListedHiddenHolds = true;
#endif
// Hands each plain file and folder of an open folder to visit, in no order: devices, pipes
// and sockets are left out, and so are "." and ".."; links are left out of a folder held open
// (on Windows' own drives they are what Windows shows).
void readHostFolder(const HostFolder& folder, const std::function<void(const HostEntry&)>& visit);

struct HostFileFacts {
    bool readOnly;
    uint64_t size;  // 0 for a folder
    std::time_t modified;
    bool folder;  // as the entry is now, which a folder's listing does not show (Windows' own
    bool hidden;  // attributes change without a change to the folder)
    bool system;
};
// None when the entry has gone or is no plain file or folder (a link, a device).
std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name);

// The entry at a path below a folder reached by its path (the names of the folders down to it
// and its own), asked of the host in one question as its path functions take it. found: the
// entry's facts; else missing tells whether a folder on the way is missing too.
struct HostPathFacts {
    std::optional<HostFileFacts> found;
    bool folderMissing = false;
};
HostPathFacts hostFactsAtPath(const HostFolder& folder, const std::vector<std::string>& names);
// The folder at such a path (the names of the folders down to it), reached by its path too;
// none on POSIX.
HostFolder hostFolderAtPath(const HostFolder& folder, std::span<const std::string> names);

// What changes whenever an entry is added to a folder, removed from it or renamed in it, and
// which folder it is: a listing made of the folder still holds while its stamp is the same.
struct FolderStamp {
    uint64_t volume;   // with id, the folder's identity: device and inode; volume serial and
    uint64_t id;       // file index; for a folder reached by its path, hashes of its drive and
                       // of its path, creation time and attributes
    int64_t modified;  // nanoseconds since 1970, as the file system keeps them (POSIX: every
    int64_t changed;   // digit; Windows: in 100 ns steps), 0 for a time it does not keep;
                       // changed: the metadata change time
    uint64_t size;     // POSIX: the folder's size and link count, which some entry changes
    uint64_t links;    // move too; 0 on Windows
    uint64_t mount;    // POSIX: the mount it is reached through (0 where the kernel tells none,
                       // as on Windows): a folder held open keeps its mount from unmounting
    friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};
// None once the folder has been deleted.
std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder);

// A folder inside an open one as a request goes on to it, as openHostSubfolder reaches it:
// its stamp (none where the host shows the folder itself only through a redirected view of
// it) and, where folders may not stay open, the folder itself, open for the request
// (elsewhere closed: nothing is opened to read the stamp). None when there is no such folder.
struct HostSubfolder {
    std::optional<FolderStamp> stamp;
    HostFolder open;
};
std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name);

// Whether the stamp of this open folder moves with every change of its entries: false where
// its times come from another machine's clock (a network or cluster file system), for the
// root folder of a FAT or exFAT volume (which keeps no times for it), and on POSIX for the
// folders of a pseudo file system (proc, sysfs and the like), whose times stay as they are
// while their entries come and go.
bool hostStampsTell(const HostFolder& folder);

// The earliest time (nanoseconds since 1970, the stamps' clock) that a change made from now on
// can be stamped with before its file system rounds it: on Linux the coarse clock that file
// times are taken from.
int64_t hostChangeClock();

// The coarsest step a file system's times may come in that leaves this time as it is: the
// largest divisor of a second that divides its nanoseconds (a file system's step divides a
// second), and two seconds for a whole second (FAT's times).
inline int64_t timeStep(int64_t time) {
    constexpr int64_t kSecond = 1'000'000'000;
    const int64_t nanoseconds = (time % kSecond + kSecond) % kSecond;
    return nanoseconds == 0 ? 2 * kSecond : std::gcd(nanoseconds, kSecond);
}

// Whether a listing of a folder read after `listed` (hostChangeClock, taken before the stamp
// and the entries were read) holds for as long as the stamp stays the same. A change made
// since is stamped at `listed` or later, rounded down by at most its step: the stamp then
// moves unless its times lie within one step of `listed` (a change in the same clock tick,
// "racily clean" to version control systems). Such a listing answers its own request only, as
// does one whose stamp has a time that reads as zero: a time the file system does not keep.
inline bool stampSettled(const FolderStamp& stamp, int64_t listed) {
    return stamp.modified != 0 && stamp.changed != 0 &&
           stamp.modified + timeStep(stamp.modified) <= listed &&
           stamp.changed + timeStep(stamp.changed) <= listed;
}

// A host name in the form the host compares names in, appended to key: two names name the
// same entry when their keys are equal. The DOS's rule on POSIX (ASCII letters in upper case,
// every other byte as it is); Windows' own upper case there.
void hostNameKey(std::string_view name, std::string& key);

struct HostVolume {
    uint32_t serial;
    std::string label;  // empty when the volume has none
};
// The volume an open folder lies on: Windows' serial number and label, as GetVolumeInformation
// of that volume's root reports them; on POSIX a serial derived from the folder's file system
// and inode, and no label. None once it is deleted.
std::optional<HostVolume> hostVolume(const HostFolder& folder);

struct HostSpace {
    uint64_t capacity;
    uint64_t available;
};
// The size and free space of the volume an open folder lies on; none once it is deleted.
std::optional<HostSpace> hostSpace(const HostFolder& folder);

// The drives the host system has of its own, at their roots: every drive letter Windows has;
// none on POSIX. Removable ones (floppy, CD, card readers) may hold no medium.
struct HostDrive {
    char letter;  // 'A' to 'Z'
    bool removable;
};
std::vector<HostDrive> hostDrives();
// The drive of that letter, where the host has one.
std::optional<HostDrive> hostDrive(char letter);
HostFolder hostDriveRoot(char letter);
// The root of a share that \\server\share names (the platform's text), reached by its path as a
// drive's root is; closed where the host has no such share (always on POSIX).
HostFolder hostShareRoot(const std::string& share);
// Whether a drive of hostDrives() holds a medium, asked without any prompt.
bool hostDriveReady(char letter);

// The process's current drive and its current folder on each drive, as Windows keeps them
// (the current folder, and the "=X:" variables for the other drives); none on POSIX, or when
// the process's current folder lies on no drive letter.
std::optional<char> hostCurrentDrive();
// The names of the folders from the drive's root down to its current folder.
std::optional<std::vector<std::string>> hostDriveFolder(char letter);
// Makes a folder of the drive's tree its current folder, the process's own when the drive
// is the current one; false when Windows refuses.
bool setHostDriveFolder(char letter, const HostFolder& folder);
// Makes the drive the process's current drive, at the current folder Windows keeps for it.
bool setHostCurrentDrive(char letter);
// The process's current folder as it stands: it changes whenever the current drive or folder
// does. Empty on POSIX.
std::string hostCurrentFolder();

// The host's local time; false when it cannot be told.
bool hostLocalTime(std::time_t when, std::tm& local);

}  // namespace vdm
