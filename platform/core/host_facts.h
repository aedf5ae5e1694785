// What the platform learns from the host system where the standard library does not tell it
// alike on every host: folders held open and read without following links, an entry's
// attributes, the real volume's serial number, label and space, the local time. Everything else
// goes through std::filesystem, shared. host_facts_posix.cpp and host_facts_windows.cpp
// hold the two answers.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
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
};
// None when the entry has gone.
std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name);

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
