#include <windows.h>

#include "core/host_facts.h"

namespace vdm {
namespace {

// Links of every kind (symbolic links, junctions, mount points) are reparse points.
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

bool plainFolder(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & kNotPlain);
}

// 100-nanosecond steps since 1601 to seconds since 1970.
std::time_t unixTime(FILETIME when) {
    const uint64_t ticks = uint64_t{when.dwHighDateTime} << 32 | when.dwLowDateTime;
    return static_cast<std::time_t>((static_cast<int64_t>(ticks) - 116444736000000000) / 10000000);
}

}  // namespace

std::filesystem::path hostPath(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return std::filesystem::path(std::move(wide));
}

std::string hostText(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    const int size = static_cast<int>(wide.size());
    std::string text(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

HostFolder::~HostFolder() = default;

HostFolder openHostFolder(const std::string& path) {
    const auto folder = hostPath(path);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return HostFolder(folder);
}

HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name) {
    auto folder = parent.native() / hostPath(name);
    return plainFolder(folder) ? HostFolder(std::move(folder)) : HostFolder();
}

std::vector<HostEntry> readHostFolder(const HostFolder& folder) {
    std::vector<HostEntry> entries;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder.native() / L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::wstring_view name = found.cFileName;
        const DWORD attributes = found.dwFileAttributes;
        if (name == L"." || name == L".." || (attributes & kNotPlain)) continue;
        entries.push_back({hostText(found.cFileName), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                           (attributes & FILE_ATTRIBUTE_SYSTEM) != 0});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const std::string& name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW((folder.native() / hostPath(name)).c_str(), GetFileExInfoStandard,
                              &data))
        return std::nullopt;
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return HostFileFacts{(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0,
                         isFolder ? 0 : (uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow),
                         unixTime(data.ftLastWriteTime)};
}

std::optional<HostVolume> hostVolume(const std::string& folder) {
    wchar_t root[MAX_PATH + 1];
    wchar_t label[MAX_PATH + 1];
    DWORD serial = 0;
    if (!GetVolumePathNameW(hostPath(folder).c_str(), root, MAX_PATH + 1) ||
        !GetVolumeInformationW(root, label, MAX_PATH + 1, &serial, nullptr, nullptr, nullptr, 0))
        return std::nullopt;
    return HostVolume{serial, hostText(label)};
}

bool hostLocalTime(std::time_t when, std::tm& local) {
    return localtime_s(&local, &when) == 0;
}

}  // namespace vdm
