// Which POSIX file systems' folder stamps move with every change of a folder's entries, by
// the file system's type (statfs's f_type) and whether the folder is the root of its mount.
#pragma once

#include <cstdint>

namespace vdm {

inline constexpr uint64_t kFatFileSystem = 0x4D44;  // vfat and msdos
inline constexpr uint64_t kExfatFileSystem = 0x2011BAB0;
inline constexpr uint64_t kProcFileSystem = 0x9FA0;

// File systems whose times another machine sets or whose attributes a client caches, and
// pseudo file systems whose folders' times stay as they are while entries come and go.
inline constexpr uint64_t kStampsUntold[] = {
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
    kProcFileSystem,
    0x62656572,  // sysfs
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x0027E0EB,  // cgroup
    0x63677270,  // cgroup2
    0x62656570,  // configfs
    0x6165676C,  // pstore
    0xCAFE4A11,  // bpf
    0xDE5E81E4,  // efivarfs
    0x00001CD1,  // devpts
    0x42494E4D,  // binfmt_misc
    0xF97CFF8C,  // selinuxfs
    0x65735543,  // fusectl
    0x6E736673,  // nsfs
};

// FAT and exFAT keep no times for a volume's root folder: Linux shows them as they were at
// the mount (FAT: zero) and never moves them.
inline bool stampsMoveOn(uint64_t fileSystem, bool mountRoot) {
    if (mountRoot && (fileSystem == kFatFileSystem || fileSystem == kExfatFileSystem)) return false;
    for (const uint64_t untold : kStampsUntold)
        if (fileSystem == untold) return false;
    return true;
}

}  // namespace vdm
