#include <windows.h>
#include <winternl.h>

#include "core/host_facts.h"

namespace vdm {
namespace {

// Links of every kind (symbolic links, junctions, mount points) are reparse points.
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
// A folder held open cannot be renamed or deleted, as a process's current folder cannot:
// deleted while held, it would linger as a name that can be neither opened nor made again.
constexpr DWORD kShareFolder = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kFolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

// An entry of an open folder, by its name, reached from the folder's handle and never through
// a link (a link itself is what opens); none when there is no such entry.
HANDLE openInside(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG share,
                  ULONG options) {
    UNICODE_STRING text;
    // The lengths count bytes, not characters, and no terminator is needed: a three-letter name
    // gives 6.
    text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.Buffer = const_cast<wchar_t*>(name.data());
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, 0, folder, nullptr);
    IO_STATUS_BLOCK status;
    HANDLE entry = nullptr;
    // The synchronous option requires SYNCHRONIZE access, so it is added whatever the caller asked
    // for.
    const NTSTATUS result = NtCreateFile(
        &entry, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, share, FILE_OPEN,
        options | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT |
            FILE_SYNCHRONOUS_IO_NONALERT,
        nullptr, 0);
    // Negative statuses are errors. They become null, the value HostFolder's destructor does not
    // close.
    return result >= 0 ? entry : nullptr;
}

// A folder open by its handle that has been deleted (or waits to be, once closed).
bool deleted(HANDLE folder) {
    FILE_STANDARD_INFO info;
    // A folder that cannot be queried counts as deleted.
    return !GetFileInformationByHandleEx(folder, FileStandardInfo, &info, sizeof info) ||
           info.DeletePending || info.NumberOfLinks == 0;
}

// The path of an open file or folder as it is now, wherever it was moved.
std::optional<std::wstring> finalPath(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the path fits, the result leaves out the terminator and is below the buffer size;
        // otherwise it is the size needed, terminator included. A path of 300 characters first
        // returns 301, the buffer grows to 301, and the second call returns 300, which fits. The
        // loop also covers a folder moved to a longer path between calls.
        const DWORD size =
            GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
        if (size == 0) return std::nullopt;
        const bool fits = size < path.size();
        path.resize(size);
        if (fits) return path;
    }
}

// 100-nanosecond steps since 1601 to seconds since 1970.
std::time_t unixTime(FILETIME when) {
    const uint64_t ticks = uint64_t{when.dwHighDateTime} << 32 | when.dwLowDateTime;
    // Subtracting as signed numbers lets times before 1970 come out negative. 116444736010000000
    // ticks leave 10000000, which is second 1.
    return static_cast<std::time_t>((static_cast<int64_t>(ticks) - 116444736000000000) / 10000000);
}

}  // namespace

std::filesystem::path hostPath(std::string_view text) {
    const int size = static_cast<int>(text.size());
    // The first call only measures and the second fills. With the length passed explicitly, no
    // terminator is counted, and empty text gives an empty path.
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return std::filesystem::path(std::move(wide));
}

std::string hostText(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    const int size = static_cast<int>(wide.size());
    // Measured first because the lengths differ: an accented letter can be one wide character but
    // two bytes.
    std::string text(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

HostFolder::~HostFolder() {
    if (native_) CloseHandle(native_);
}

HostFolder openHostFolder(const std::string& path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW does not open folders.
    HANDLE folder = CreateFileW(hostPath(path).c_str(), kFolderAccess, kShareFolder, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // CreateFileW reports failure with this value, not null, so it must not reach a HostFolder,
    // which would try to close it.
    if (folder == INVALID_HANDLE_VALUE) return {};
    // Owned from here on, so the early return below closes the handle.
    HostFolder open(folder);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return open;
}

HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name) {
    // FILE_DIRECTORY_FILE turns files away, but a link to a folder still opens as itself; the
    // attribute test below refuses it.
    HostFolder folder(openInside(parent.native(), hostPath(name).native(), kFolderAccess,
                                 kShareFolder, FILE_DIRECTORY_FILE));
    BY_HANDLE_FILE_INFORMATION info;
    if (!folder || !GetFileInformationByHandle(folder.native(), &info) ||
        (info.dwFileAttributes & kNotPlain))
        return {};
    return folder;
}

HostFolder reopenHostFolder(const HostFolder& folder) {
    if (deleted(folder.native())) return {};
    HANDLE again =
        ReOpenFile(folder.native(), kFolderAccess, kShareFolder, FILE_FLAG_BACKUP_SEMANTICS);
    return again == INVALID_HANDLE_VALUE ? HostFolder() : HostFolder(again);
}

void readHostFolder(const HostFolder& folder, const std::function<void(const HostEntry&)>& visit) {
    // A handle of its own: the folder's read position is not shared with other readers.
    const HostFolder own = reopenHostFolder(folder);
    if (!own) return;
    // Elements of 8 bytes give the records the alignment they need: 8192 of them make 65536 bytes.
    std::vector<uint64_t> buffer(64 * 1024 / sizeof(uint64_t));
    const auto bytes = static_cast<DWORD>(buffer.size() * sizeof(uint64_t));
    // Each call carries on where the last one stopped. The listing ends at the first call that
    // fails, whether entries have run out or an error occurred.
    while (
        GetFileInformationByHandleEx(own.native(), FileIdBothDirectoryInfo, buffer.data(), bytes)) {
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* found = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            // The name has no terminator and its length is in bytes: 12 bytes are 6 characters.
            const std::wstring_view name(found->FileName, found->FileNameLength / sizeof(wchar_t));
            const DWORD attributes = found->FileAttributes;
            if (name != L"." && name != L".." && !(attributes & kNotPlain))
                visit({hostText(std::wstring(name)), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                       (attributes & FILE_ATTRIBUTE_SYSTEM) != 0});
            // Zero marks the last record in this buffer, not in the folder; the outer loop then
            // asks for more.
            if (found->NextEntryOffset == 0) break;
            at += found->NextEntryOffset;
        }
    }
}

std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name) {
    BY_HANDLE_FILE_INFORMATION info;
    const std::string_view entryName = name;
    if (entryName == ".") {  // the folder itself
        if (!GetFileInformationByHandle(folder.native(), &info)) return std::nullopt;
    } else if (entryName == "..") {  // its parent, which no name inside it opens
        auto path = finalPath(folder.native());
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!path) return std::nullopt;
        path->erase(std::min(path->find_last_of(L'\\'), path->size()));
        if (!GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
        info.dwFileAttributes = data.dwFileAttributes;
        info.ftLastWriteTime = data.ftLastWriteTime;
    } else {
        // The entry as its folder lists it: the attributes are then those a listing shows
        // (Wine's hidden dot files among them), and a link is seen as a link.
        auto path = finalPath(folder.native());
        const std::wstring entry = hostPath(name).native();
        if (!path || entry.find_first_of(L"*?<>\"") != std::wstring::npos) return std::nullopt;
        if (path->empty() || path->back() != L'\\') *path += L'\\';
        *path += entry;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileExW(path->c_str(), FindExInfoBasic, &found,
                                               FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE) return std::nullopt;
        FindClose(search);
        info.dwFileAttributes = found.dwFileAttributes;
        info.nFileSizeHigh = found.nFileSizeHigh;
        info.nFileSizeLow = found.nFileSizeLow;
        info.ftLastWriteTime = found.ftLastWriteTime;
    }
    const bool isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (entryName != "." && entryName != ".." && (info.dwFileAttributes & kNotPlain))
        return std::nullopt;
    return HostFileFacts{(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0,
                         isFolder ? 0 : (uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow),
                         unixTime(info.ftLastWriteTime),
                         isFolder,
                         (info.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                         (info.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0};
}

std::optional<HostVolume> hostVolume(const HostFolder& folder) {
    wchar_t label[MAX_PATH + 1];
    DWORD serial = 0;
    if (deleted(folder.native()) ||
        !GetVolumeInformationByHandleW(folder.native(), label, MAX_PATH + 1, &serial, nullptr,
                                       nullptr, nullptr, 0))
        return std::nullopt;
    return HostVolume{serial, hostText(label)};
}

std::optional<HostSpace> hostSpace(const HostFolder& folder) {
    // The free space call wants a path, so the folder's present one is looked up each time.
    const auto path = deleted(folder.native()) ? std::nullopt : finalPath(folder.native());
    ULARGE_INTEGER available, capacity;
    if (!path || !GetDiskFreeSpaceExW(path->c_str(), &available, &capacity, nullptr))
        return std::nullopt;
    return HostSpace{capacity.QuadPart, available.QuadPart};
}

bool hostLocalTime(std::time_t when, std::tm& local) {
    // The Microsoft function takes the result first and returns 0 on success, unlike localtime_r.
    return localtime_s(&local, &when) == 0;
}

}  // namespace vdm
