/*
 * Answers questions about folders, entries, volumes and free space on POSIX systems through open
 * directory descriptors. A folder is first opened by path; subfolders, listings and entry facts
 * are then reached relative to its descriptor, so renaming the folder does not break them. Several
 * calls ask hostFolderStamp first and give up when it has no answer. Questions about drive
 * letters, shares and folders reached by path get fixed empty or false answers.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

#include "host/host_facts.h"

namespace vdm {

// Paths are plain bytes here, so text passes through unchanged in both directions, even where it
// is not valid UTF-8.
std::filesystem::path hostPath(std::string_view text) {
    return std::filesystem::path(text);
}

std::string hostText(const std::filesystem::path& path) {
    return path.native();
}

HostFolder::~HostFolder() {
    // A failed open is stored as -1, which must not reach close; 0 is a valid descriptor.
    if (native_ >= 0) close(native_);
}

HostFolder openHostFolder(const std::string& path) {
    return HostFolder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool reachedByPath(const HostFolder&) {
    return false;
}

std::optional<HostNamedEntry> hostEntryNamed(const HostFolder&, const std::string&) {
    return std::nullopt;
}

HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name) {
    // Never above the parent: a name is one entry of it (or "." for the parent again).
    if (name.empty() || name == ".." || name.find('/') != std::string::npos) return {};
    // O_NOFOLLOW makes a symbolic link fail to open, so a link cannot lead out of the parent.
    return HostFolder(
        openat(parent.native(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

HostFolder reopenHostFolder(const HostFolder& folder) {
    if (!hostFolderStamp(folder)) return {};  // deleted
    // Opening "." gives an independent read position, which dup would share with the original.
    return openHostSubfolder(folder, ".");
}

void readHostFolder(const HostFolder& folder, const std::function<void(const HostEntry&)>& visit) {
    // A descriptor of its own: the folder's read position is not shared with other readers.
    const int fd = hostFolderStamp(folder)
                       ? openat(folder.native(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                       : -1;
    // Closed however the visits end, a throw included.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fd < 0 ? nullptr : fdopendir(fd), closedir);
    if (!dir) {
        // fdopendir takes over the descriptor only on success, and unique_ptr runs no deleter on
        // null.
        if (fd >= 0) close(fd);
        return;
    }
    while (const dirent* d = readdir(dir.get())) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = d->d_type;
        // Some file systems leave the type out of their listings, so the entry itself is asked;
        // one that vanished meanwhile is skipped.
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(folder.native(), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type != DT_DIR && type != DT_REG) continue;
        visit({name, type == DT_DIR, name.front() == '.', false, {}, {}});
    }
}

std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name) {
    struct stat st;
    if (fstatat(folder.native(), name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return std::nullopt;
    // Only the owner's write bit counts, whoever runs the process: mode 0444 reads as read-only,
    // 0644 does not.
    return HostFileFacts{!(st.st_mode & S_IWUSR),
                         S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0,
                         st.st_mtime,
                         S_ISDIR(st.st_mode),
                         name[0] == '.',
                         false};
}

// The serial is made up from the folder's stamp, so two folders of one file system normally
// differ. Volume 2 and id 5 start the mixing at 0x200000005.
std::optional<HostVolume> hostVolume(const HostFolder& folder) {
    const auto stamp = hostFolderStamp(folder);
    if (!stamp) return std::nullopt;
    // Stable for as long as the folder is the same folder of the same file system.
    uint64_t x = (stamp->volume << 32) ^ stamp->id;  // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return HostVolume{static_cast<uint32_t>(x ^ (x >> 31) ^ (x >> 32)), ""};
}

std::optional<HostSpace> hostSpace(const HostFolder& folder) {
    struct statvfs vfs;
    if (!hostFolderStamp(folder) || fstatvfs(folder.native(), &vfs) != 0) return std::nullopt;
    // Widened before multiplying: 2,000,000 blocks of 4096 bytes make 8,192,000,000, beyond 32
    // bits. f_bavail leaves out blocks reserved for privileged users.
    return HostSpace{uint64_t{vfs.f_blocks} * vfs.f_frsize, uint64_t{vfs.f_bavail} * vfs.f_frsize};
}

std::vector<HostDrive> hostDrives() {
    return {};
}

std::optional<HostDrive> hostDrive(char) {
    return std::nullopt;
}

HostFolder hostDriveRoot(char) {
    return {};
}

HostFolder hostShareRoot(const std::string&) {
    return {};
}

HostPathFacts hostFactsAtPath(const HostFolder&, const std::vector<std::string>&) {
    // True marks a failure other than a plain missing file, as in the Windows answer.
    return {std::nullopt, true};
}

HostFolder hostFolderAtPath(const HostFolder&, std::span<const std::string>) {
    return {};
}

bool hostDriveReady(char) {
    return false;
}

std::optional<char> hostCurrentDrive() {
    return std::nullopt;
}

std::optional<std::vector<std::string>> hostDriveFolder(char) {
    return std::nullopt;
}

bool setHostDriveFolder(char, const HostFolder&) {
    return false;
}

bool setHostCurrentDrive(char) {
    return false;
}

std::string hostCurrentFolder() {
    return {};
}

bool hostLocalTime(std::time_t when, std::tm& local) {
    // localtime_r returns null when the year does not fit in tm's int.
    return localtime_r(&when, &local) != nullptr;
}

}  // namespace vdm
