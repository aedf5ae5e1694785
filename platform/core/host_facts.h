// What the platform learns from the host system where the standard library does not tell it
// alike on every host: folders held open and read without following links, an entry's
// attributes, a folder's change stamp, names compared as the host compares them, the real
// volume's serial number, label and space, the local time. Everything else goes through
// std::filesystem, shared. The files named host_facts_*, folder_stamp_* and host_names_* hold
// the answers of each system.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vdm {

// Host paths as the platform's text: bytes as they are on POSIX, UTF-8 on Windows (where a
// malformed sequence or a lone surrogate becomes U+FFFD). Neither throws.
std::filesystem::path hostPath(std::string_view text);
std::string hostText(const std::filesystem::path& path);

// An open host folder, closed with the object. Everything below it is reached from the open
// folder itself, so renaming or replacing its path leads nowhere else.
class HostFolder {
  public:
#ifdef _WIN32
    using Native = void*;  // a HANDLE
    static constexpr Native kClosed = nullptr;
#else
    using Native = int;  // a descriptor, so that a walk never passes a link put in its way
    static constexpr Native kClosed = -1;
#endif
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
};

// Whether a folder may stay open between requests without getting in the host's way: on POSIX
// an open folder can still be renamed and removed; on Windows an open handle stops both, so a
// request opens what it needs and closes it before it returns.
#ifdef _WIN32
inline constexpr bool kFoldersMayStayOpen = false;
#else
inline constexpr bool kFoldersMayStayOpen = true;
#endif

// The folder at a host path; closed when there is none or it cannot be read.
HostFolder openHostFolder(const std::string& path);
// A folder inside an open one, never through a link; closed when it is not a plain folder.
HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name);
// The same folder again, open on its own (with a read position of its own); closed when the
// folder has been deleted.
HostFolder reopenHostFolder(const HostFolder& folder);

struct HostEntry {
    std::string_view name;
    bool folder;  // else a regular file
    bool hidden;  // a dot file on POSIX; Windows' own attribute there
    bool system;  // Windows' own attribute; never on POSIX
};
// Hands each plain file and folder of an open folder to visit, in no order: links, devices,
// pipes and sockets are left out, and so are "." and "..".
void readHostFolder(const HostFolder& folder, const std::function<void(const HostEntry&)>& visit);

struct HostFileFacts {
    bool read_only;
    uint64_t size;  // 0 for a folder
    std::time_t modified;
    bool folder;  // as the entry is now, which a folder's listing does not show (Windows' own
    bool hidden;  // attributes change without a change to the folder)
    bool system;
};
// None when the entry has gone or is no plain file or folder (a link, a device).
std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name);

// What changes whenever an entry is added to a folder, removed from it or renamed in it, and
// which folder it is: a listing made of the folder still holds while its stamp is the same.
struct FolderStamp {
    uint64_t volume;   // with id, the folder's identity: device and inode; volume serial and
    uint64_t id;       // file index
    int64_t modified;  // nanoseconds since 1970, as the file system keeps them (POSIX: every
    int64_t changed;   // digit; Windows: in 100 ns steps); changed: the metadata change time
    uint64_t size;     // POSIX: the folder's size and link count, which some entry changes
    uint64_t links;    // move too; 0 on Windows
    friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};
// None once the folder has been deleted.
std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder);

// A folder inside an open one as a request goes on to it, never through a link: its stamp
// and, where folders may not stay open, the folder itself, open for the request (elsewhere
// closed: nothing is opened to read the stamp). None when the entry is no plain folder.
struct HostSubfolder {
    FolderStamp stamp;
    HostFolder open;
};
std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name);

// Whether the stamps of this open folder's file system tell every change: false where its
// times come from another machine's clock (a network or cluster file system).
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
// "racily clean" to version control systems). Such a listing answers its own request only.
inline bool stampSettled(const FolderStamp& stamp, int64_t listed) {
    return stamp.modified + timeStep(stamp.modified) <= listed &&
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
// The volume an open folder lies on: Windows' serial number and label; on POSIX a serial
// derived from the folder's file system and inode, and no label. None once it is deleted.
std::optional<HostVolume> hostVolume(const HostFolder& folder);

struct HostSpace {
    uint64_t capacity;
    uint64_t available;
};
// The size and free space of the volume an open folder lies on; none once it is deleted.
std::optional<HostSpace> hostSpace(const HostFolder& folder);

// The host's local time; false when it cannot be told.
bool hostLocalTime(std::time_t when, std::tm& local);

}  // namespace vdm
