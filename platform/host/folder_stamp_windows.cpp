#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "core/keyed_hash.h"
#include "host/host_facts.h"
#include "host/windows_handle.h"

// Windows' question of a path's facts, with its change time, which winternl.h leaves out.
extern "C" NTSTATUS NTAPI NtQueryFullAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                    PFILE_NETWORK_OPEN_INFORMATION info);

namespace vdm {
namespace {

constexpr ULONG kRemoteDevice = 0x10;  // FILE_REMOTE_DEVICE, the volume's device characteristic
// Windows' clock ticks in steps of up to 15.625 ms, and under Wine the file times come from
// Linux's coarse clock, a tick behind the time Windows tells: a change from now on is stamped
// no earlier than this much before now.
constexpr int64_t kClockSlack = 32'000'000;

// 100-nanosecond steps since 1601 to nanoseconds since 1970; 0, a time Windows does not keep,
// stays 0, as Wine shows a Unix time of zero.
int64_t nanoseconds(int64_t ticks) {
    return ticks == 0 ? 0 : (ticks - 116444736000000000) * 100;
}

// The folder's path as Windows names it, from its drive letter or else its volume's device:
// what tells a folder apart from every other live one where a volume gives no serial (Wine's
// for a Unix mount below a drive, whose file index is the inode, which another mount's folder
// may share). Wine names such a folder by its drive alone.
std::optional<uint64_t> pathIdentity(HANDLE folder) {
    for (const DWORD volume : {VOLUME_NAME_DOS, VOLUME_NAME_NT}) {
        std::wstring path(MAX_PATH, L'\0');
        DWORD length;
        while ((length =
                    GetFinalPathNameByHandleW(folder, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | volume)) >= path.size())
            path.resize(length + 1);
        if (length == 0) continue;
        path.resize(length);
        return keyedHash(
            {reinterpret_cast<const char*>(path.data()), path.size() * sizeof(wchar_t)});
    }
    return std::nullopt;
}

// The folder's handle for one question: its own where it is held open, else one opened by its
// path for the question alone.
class Asked {
  public:
    explicit Asked(const HostFolder& folder)
        : own_(folder.handle() ? nullptr : openByPath(folder.path())),
          handle_(folder.handle() ? folder.handle() : own_.get()) {}
    HANDLE get() const { return handle_; }

  private:
    static HANDLE openByPath(const std::wstring& path) {
        const QuietErrors quiet;
        return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    Handle own_;
    HANDLE handle_;
};

// A folder reached by its path, from one question of that path, the one Windows' path functions
// ask (GetFileAttributesEx's): opening the folder to ask its handle costs many times as much.
// The path tells it apart from every other live folder, with its creation time and attributes;
// its last-write time moves with every entry added, removed or renamed, and its change time
// with any time put back (NTFS's, and Wine's Unix times).
std::optional<FolderStamp> stampAtPath(const std::wstring& path) {
    const QuietErrors quiet;
    UNICODE_STRING name;
    if (!RtlDosPathNameToNtPathName_U(path.c_str(), &name, nullptr, nullptr)) return std::nullopt;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    FILE_NETWORK_OPEN_INFORMATION info;
    const NTSTATUS status = NtQueryFullAttributesFile(&attributes, &info);
    RtlFreeUnicodeString(&name);
    if (status < 0 || !(info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    std::wstring identity = path;
    identity.append(reinterpret_cast<const wchar_t*>(&info.CreationTime),
                    sizeof info.CreationTime / sizeof(wchar_t));
    identity.push_back(static_cast<wchar_t>(info.FileAttributes));
    identity.push_back(static_cast<wchar_t>(info.FileAttributes >> 16));
    const auto hash = [](std::wstring_view text) {
        return keyedHash(
            {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)});
    };
    // The volume by the path's drive (or server), which only a path on that drive names.
    const std::wstring_view drive(path.data(), std::min(path.find(L'\\', 2), path.size()));
    return FolderStamp{hash(drive),
                       hash(identity),
                       nanoseconds(info.LastWriteTime.QuadPart),
                       nanoseconds(info.ChangeTime.QuadPart),
                       0,
                       0,
                       0};
}

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    if (!folder.handle()) return folder.path().empty() ? std::nullopt : stampAtPath(folder.path());
    const Asked asked(folder);
    FILE_STANDARD_INFO standard;
    FILE_BASIC_INFO basic;
    BY_HANDLE_FILE_INFORMATION info;
    if (!asked.get() ||
        !GetFileInformationByHandleEx(asked.get(), FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending || standard.NumberOfLinks == 0 ||
        !GetFileInformationByHandleEx(asked.get(), FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandle(asked.get(), &info))
        return std::nullopt;
    uint64_t volume = info.dwVolumeSerialNumber;
    if (volume == 0) {
        const auto identity = pathIdentity(asked.get());
        if (!identity) return std::nullopt;
        volume = *identity;
    }
    return FolderStamp{volume,
                       uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow,
                       nanoseconds(basic.LastWriteTime.QuadPart),
                       nanoseconds(basic.ChangeTime.QuadPart),
                       0,
                       0,
                       0};
}

bool hostStampsTell(const HostFolder& folder) {
    const Asked asked(folder);
    IO_STATUS_BLOCK status;
    FILE_FS_DEVICE_INFORMATION device;
    if (!asked.get() ||
        NtQueryVolumeInformationFile(asked.get(), &status, &device, sizeof device,
                                     FileFsDeviceInformation) < 0 ||
        (device.Characteristics & kRemoteDevice))
        return false;
    // A FAT or exFAT volume's root, whose name below its volume is the bare separator.
    wchar_t fileSystem[MAX_PATH + 1];
    if (!GetVolumeInformationByHandleW(asked.get(), nullptr, 0, nullptr, nullptr, nullptr,
                                       fileSystem, MAX_PATH + 1))
        return false;
    if (_wcsicmp(fileSystem, L"FAT") != 0 && _wcsicmp(fileSystem, L"FAT32") != 0 &&
        _wcsicmp(fileSystem, L"exFAT") != 0)
        return true;
    alignas(FILE_NAME_INFO) char name[sizeof(FILE_NAME_INFO) + 4 * sizeof(wchar_t)];
    const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(name);
    // A name too long for the room is no root's.
    return !GetFileInformationByHandleEx(asked.get(), FileNameInfo, name, sizeof name) ||
           !(info->FileNameLength == sizeof(wchar_t) && info->FileName[0] == L'\\');
}

int64_t hostChangeClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return nanoseconds(
               static_cast<int64_t>(uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime)) -
           kClockSlack;
}

}  // namespace vdm
