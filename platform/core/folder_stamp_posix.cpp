#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include "core/host_facts.h"

namespace vdm {
namespace {

int64_t nanoseconds(const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FolderStamp stampOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev),  static_cast<uint64_t>(st.st_ino),
            nanoseconds(st.st_mtim),           nanoseconds(st.st_ctim),
            static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_nlink)};
}

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    struct stat st;
    // A deleted folder stays open, with no link left to it.
    if (fstat(folder.native(), &st) != 0 || st.st_nlink == 0) return std::nullopt;
    return stampOf(st);
}

std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name) {
    struct stat st;
    if (fstatat(parent.native(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(st.st_mode))
        return std::nullopt;
    return HostSubfolder{stampOf(st), HostFolder()};
}

bool hostStampsTell(const HostFolder& folder) {
    // File systems whose times another machine sets, or whose attributes a client caches.
    static constexpr unsigned long kElsewhere[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x65735546,  // FUSE: sshfs, virtiofs and the like
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x00C36400,  // Ceph
        0x01021997,  // 9P
        0x564C,      // NCP
        0x7461636F,  // OCFS2
        0x01161970,  // GFS2
        0x786F4256,  // VirtualBox shared folders
        0x47504653,  // GPFS
        0x0BD00BD0,  // Lustre
    };
    struct statfs fs;
    if (fstatfs(folder.native(), &fs) != 0) return false;
    for (const unsigned long type : kElsewhere)
        if (static_cast<unsigned long>(fs.f_type) == type) return false;
    return true;
}

int64_t hostChangeClock() {
    timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

}  // namespace vdm
