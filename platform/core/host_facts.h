// What the platform learns from the host system where the standard library does not tell it
// alike on every host: folders held open and read without following links, an entry's
// attributes, the real volume's serial number and label, the local time. Everything else
// goes through std::filesystem, shared. host_facts_posix.cpp and host_facts_windows.cpp
// hold the two answers.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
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

// An open host folder, closed with the object.
class HostFolder {
  public:
#ifdef _WIN32
    using Native = std::filesystem::path;  // checked to be a plain folder when opened
    static inline const Native kClosed{};
#else
    using Native = int;  // a descriptor, so that a walk never passes a link put in its way
    static constexpr Native kClosed = -1;
#endif
    HostFolder() = default;
    explicit HostFolder(Native native) : native_(std::move(native)) {}
    HostFolder(HostFolder&& other) noexcept : native_(std::exchange(other.native_, kClosed)) {}
    HostFolder& operator=(HostFolder&& other) noexcept {
        std::swap(native_, other.native_);
        return *this;
    }
    ~HostFolder();
    const Native& native() const {
        return native_;
    }
    explicit operator bool() const {
        return native_ != kClosed;
    }

  private:
    Native native_ = kClosed;
};

// The folder at a host path; closed when there is none.
HostFolder openHostFolder(const std::string& path);
// A folder inside an open one, never through a link; closed when it is not a plain folder.
HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name);

struct HostEntry {
    std::string name;
    bool folder;  // else a regular file
    bool hidden;  // a dot file on POSIX; Windows' own attribute there
    bool system;  // Windows' own attribute; never on POSIX
};
// The plain files and folders of an open folder, in no order: links, devices, pipes and
// sockets are left out, and so are "." and "..".
std::vector<HostEntry> readHostFolder(const HostFolder& folder);

struct HostFileFacts {
    bool read_only;
    uint64_t size;  // 0 for a folder
    std::time_t modified;
};
// None when the entry has gone.
std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const std::string& name);

struct HostVolume {
    uint32_t serial;
    std::string label;  // empty when the volume has none
};
// The volume a host folder lies on: Windows' serial number and label; on POSIX a serial
// derived from the folder's file system and inode, and no label. None for no such folder.
std::optional<HostVolume> hostVolume(const std::string& folder);

// The host's local time; false when it cannot be told.
bool hostLocalTime(std::time_t when, std::tm& local);

}  // namespace vdm
