#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "core/keyed_hash.h"
#include "host/host_facts.h"
#include "host/windows_files.h"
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

// FILETIME's steps to nanoseconds since 1970; 0, a time Windows does not keep, stays 0, as Wine
// shows a Unix time of zero.
int64_t nanoseconds(int64_t fileTime) {
    return fileTime == 0 ? 0 : stepsSince1970(fileTime) * 100;
}

// The folder's path as Windows names it, from its drive letter or else its volume's device:
// what tells a folder apart from every other live one where a volume gives no serial (Wine's
// for a Unix mount below a drive, whose file index is the inode, which another mount's folder
// may share). Wine names such a folder by its drive alone.
std::optional<uint64_t> pathIdentity(HANDLE folder) {
    for (const DWORD volume : {VOLUME_NAME_DOS, VOLUME_NAME_NT})
        if (const auto path = finalPath(folder, volume))
            return keyedHash(
                {reinterpret_cast<const char*>(path->data()), path->size() * sizeof(wchar_t)});
    return std::nullopt;
}

// The handle a question of a folder goes to: a held folder's own, else one opened by its path
// for that question alone, which the caller keeps in `own`.
HANDLE askedHandle(const HeldFolder& folder, Handle&) {
    return folder.handle.get();
}

HANDLE askedHandle(const FolderByPath& folder, Handle& own) {
    own = openByPath(folder.path, FILE_READ_ATTRIBUTES);
    return own.get();
}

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

std::optional<FolderStamp> stampOf(const HeldFolder& folder) {
    const HANDLE held = folder.handle.get();
    FILE_BASIC_INFO basic;
    BY_HANDLE_FILE_INFORMATION info;
    if (deleted(held) || !GetFileInformationByHandleEx(held, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandle(held, &info))
        return std::nullopt;
    uint64_t volume = info.dwVolumeSerialNumber;
    if (volume == 0) {
        const auto identity = pathIdentity(held);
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

std::optional<FolderStamp> stampOf(const FolderByPath& folder) {
    return stampAtPath(folder.path);
}

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    return askShape(folder, std::optional<FolderStamp>(),
                    [](const auto& shape) { return stampOf(shape); });
}

bool hostStampsTell(const HostFolder& folder) {
    Handle own;
    const HANDLE asked = askShape(folder, HANDLE(nullptr),
                                  [&](const auto& shape) { return askedHandle(shape, own); });
    IO_STATUS_BLOCK status;
    FILE_FS_DEVICE_INFORMATION device;
    if (!asked ||
        NtQueryVolumeInformationFile(asked, &status, &device, sizeof device,
                                     FileFsDeviceInformation) < 0 ||
        (device.Characteristics & kRemoteDevice))
        return false;
    // A FAT or exFAT volume's root, whose name below its volume is the bare separator.
    wchar_t fileSystem[kVolumeTextRoom];
    if (!GetVolumeInformationByHandleW(asked, nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                                       kVolumeTextRoom))
        return false;
    if (_wcsicmp(fileSystem, L"FAT") != 0 && _wcsicmp(fileSystem, L"FAT32") != 0 &&
        _wcsicmp(fileSystem, L"exFAT") != 0)
        return true;
    alignas(FILE_NAME_INFO) char name[sizeof(FILE_NAME_INFO) + 4 * sizeof(wchar_t)];
    const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(name);
    // A name too long for the room is no root's.
    return !GetFileInformationByHandleEx(asked, FileNameInfo, name, sizeof name) ||
           !(info->FileNameLength == sizeof(wchar_t) && info->FileName[0] == L'\\');
}

int64_t hostChangeClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return stepsSince1970(now) * 100 - kClockSlack;
}

}  // namespace vdm
