// What the host-system files on Windows ask alike of a folder: its handle for a question
// (a held folder's own, or one opened by its path), whether a held one was deleted, its path
// as it is now, and the clock its times are counted in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "host/grown_text_windows.h"
#include "host/host_facts.h"
#include "host/windows_handle.h"

namespace vdm {

inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The most that GetVolumeInformation writes of a volume's label or file system's name.
inline constexpr DWORD kVolumeTextRoom = MAX_PATH + 1;

// The answer of the overload of `ask` for the shape of a folder; `none` when there is none.
template <class Answer, class Ask>
Answer askShape(const HostFolder& folder, Answer none, Ask ask) {
    if (const auto* held = std::get_if<HeldFolder>(&folder.shape())) return ask(*held);
    if (const auto* byPath = std::get_if<FolderByPath>(&folder.shape())) return ask(*byPath);
    return none;
}

// A folder reached by its path (a removable drive's, too, never with a prompt), open with
// these rights for the length of one question, sharing it with everyone.
inline Handle openByPath(const std::wstring& path, ACCESS_MASK rights) {
    const QuietErrors quiet;
    return Handle(CreateFileW(path.c_str(), rights, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A folder open by its handle that has been deleted (or waits to be, once closed).
inline bool deleted(HANDLE folder) {
    FILE_STANDARD_INFO info;
    return !GetFileInformationByHandleEx(folder, FileStandardInfo, &info, sizeof info) ||
           info.DeletePending || info.NumberOfLinks == 0;
}

// The path of an open file or folder as it is now, wherever it was moved, from its drive
// letter (VOLUME_NAME_DOS) or its volume's device (VOLUME_NAME_NT).
inline std::optional<std::wstring> finalPath(HANDLE handle, DWORD volumeName) {
    return grownText([&](wchar_t* into, DWORD room) {
        return GetFinalPathNameByHandleW(handle, into, room, FILE_NAME_NORMALIZED | volumeName);
    });
}

// FILETIME's clock: 100-nanosecond steps since 1601, here taken as steps since 1970.
inline int64_t stepsSince1970(int64_t fileTime) {
    constexpr int64_t kStepsTo1970 = 116444736000000000;
    return fileTime - kStepsTo1970;
}
inline int64_t stepsSince1970(FILETIME time) {
    return stepsSince1970(
        static_cast<int64_t>(uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime));
}

}  // namespace vdm
