#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <time.h>

#include "host/host_facts.h"
#include "host/stamp_rules_posix.h"

namespace vdm {
namespace {

int64_t nanoseconds(const statx_timestamp& time) {
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

// The folder at name in the open folder (name empty: the open folder itself), never through a
// link; none when it is no folder, or has been deleted: a deleted folder stays open, with no
// link left to it.
std::optional<FolderStamp> stampAt(int folder, const char* name) {
    struct statx st;
    const int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
    if (statx(folder, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &st) != 0 ||
        !S_ISDIR(st.stx_mode) || st.stx_nlink == 0)
        return std::nullopt;
    return FolderStamp{makedev(st.stx_dev_major, st.stx_dev_minor),
                       st.stx_ino,
                       nanoseconds(st.stx_mtime),
                       nanoseconds(st.stx_ctime),
                       st.stx_size,
                       st.stx_nlink,
                       st.stx_mask & STATX_MNT_ID ? st.stx_mnt_id : 0};
}

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    return stampAt(folder.native(), "");
}

std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name) {
    auto stamp = stampAt(parent.native(), name.c_str());
    if (!stamp) return std::nullopt;
    return HostSubfolder{stamp, HostFolder()};
}

bool hostStampsTell(const HostFolder& folder) {
    struct statfs fs;
    if (fstatfs(folder.native(), &fs) != 0) return false;
    const auto type = static_cast<uint64_t>(static_cast<unsigned long>(fs.f_type));
    // The root of its mount: its parent lies on another device, or is itself (/).
    bool mountRoot = false;
    if (type == kFatFileSystem || type == kExfatFileSystem) {
        struct stat self, parent;
        if (fstat(folder.native(), &self) != 0 ||
            fstatat(folder.native(), "..", &parent, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        mountRoot = self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
    }
    return stampsMoveOn(type, mountRoot);
}

int64_t hostChangeClock() {
    timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace vdm
