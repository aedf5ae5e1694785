#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cwchar>

#include "core/ascii.h"
#include "host/code_page.h"
#include "host/host_facts.h"
#include "host/windows_files.h"
#include "host/windows_handle.h"

namespace vdm {
namespace {

// Links of every kind (symbolic links, junctions, mount points) are reparse points.
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
// A mapped folder held open cannot be renamed or deleted, as a process's current folder
// cannot: deleted while held, it would linger as a name that can be neither opened nor made
// again.
constexpr DWORD kShareFolder = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kFolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

// Wine shows a Unix symbolic link to a file as the file itself, not as a reparse point, but
// the path of a handle opened through one is the path of its target.
bool underWine() {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

std::wstring joined(const std::wstring& folder, std::wstring_view name) {
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path.append(name);
}

// A name that Windows' path functions read as one entry of the folder: not empty, not dots and
// blanks alone (which they read as the folder itself or its parent), and free of separators,
// wildcards, stream names and control characters.
bool plainName(std::wstring_view name) {
    return name.find_first_not_of(L". ") != std::wstring_view::npos &&
           std::none_of(name.begin(), name.end(), [](wchar_t c) {
               return c < L' ' ||
                      std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos;
           });
}

bool sameWide(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// An entry of an open folder, by its name, reached from the folder's handle and never through
// a link (a link itself is what opens); none when there is no such entry.
Handle openInside(HANDLE folder, const std::wstring& name, ACCESS_MASK access, ULONG share,
                  ULONG options) {
    if (name.empty() || name.find_first_of(L"\\/") != std::wstring::npos) return Handle();
    UNICODE_STRING text;
    text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.Buffer = const_cast<wchar_t*>(name.data());
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, 0, folder, nullptr);
    IO_STATUS_BLOCK status;
    HANDLE entry = nullptr;
    const NTSTATUS result = NtCreateFile(
        &entry, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, share, FILE_OPEN,
        options | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT |
            FILE_SYNCHRONOUS_IO_NONALERT,
        nullptr, 0);
    return Handle(result >= 0 ? entry : nullptr);
}

// The last component of a full path.
std::wstring_view lastComponent(std::wstring_view path) {
    return path.substr(path.find_last_of(L'\\') + 1);
}

// The short name Windows gives the entry at a full path; empty for none.
std::wstring shortNameAt(const std::wstring& path) {
    const auto shortPath = grownText(
        [&](wchar_t* into, DWORD room) { return GetShortPathNameW(path.c_str(), into, room); });
    return shortPath ? std::wstring(lastComponent(*shortPath)) : std::wstring();
}

// An entry opened by name from its folder's handle that is not that entry but a link's
// target: what Wine opens for a link that it does not mark. Elsewhere the attributes tell.
// The entry itself lies in the folder under that name, or under its long name where it was
// opened by the short name Wine gives it.
bool reachedThroughLink(HANDLE folder, HANDLE entry, const std::wstring& name) {
    if (!underWine()) return false;
    const auto inside = finalPath(folder, VOLUME_NAME_DOS);
    const auto reached = finalPath(entry, VOLUME_NAME_DOS);
    if (!inside || !reached) return true;
    if (sameWide(joined(*inside, name), *reached)) return false;
    return !sameWide(joined(*inside, lastComponent(*reached)), *reached) ||
           !sameWide(shortNameAt(*reached), name);
}

// An entry inside a folder held open, by name, with its facts; none when it is missing or
// is a link.
Handle openEntry(const HeldFolder& folder, const std::wstring& name, ACCESS_MASK access,
                 ULONG share, ULONG options, BY_HANDLE_FILE_INFORMATION& info) {
    Handle entry = openInside(folder.handle.get(), name, access, share, options);
    if (!entry || !GetFileInformationByHandle(entry.get(), &info) ||
        (info.dwFileAttributes & kNotPlain) ||
        reachedThroughLink(folder.handle.get(), entry.get(), name))
        return Handle();
    return entry;
}

// The same folder again, with a handle of its own; none once it has been deleted.
Handle reopened(const HeldFolder& folder) {
    if (deleted(folder.handle.get())) return Handle();
    return Handle(
        ReOpenFile(folder.handle.get(), kFolderAccess, kShareFolder, FILE_FLAG_BACKUP_SEMANTICS));
}

bool isFolderAt(const std::wstring& path) {
    const QuietErrors quiet;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Below the system folder of a 32-bit process on 64-bit Windows, which Windows redirects to
// the 32-bit one except for folders it exempts, some of them below folders that the
// redirected view does not hold (system32\drivers\etc).
bool redirectedView(const std::wstring& path) {
    static const std::wstring system = [] {
        BOOL wow64 = FALSE;
        const auto folder =
            grownText([](wchar_t* into, DWORD room) { return GetSystemDirectoryW(into, room); });
        if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64 || !folder)
            return std::wstring();
        return joined(*folder, L"");
    }();
    return !system.empty() && path.size() > system.size() &&
           sameWide(std::wstring_view(path).substr(0, system.size()), system);
}

HostFileFacts factsOf(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, FILETIME modified) {
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {(attributes & FILE_ATTRIBUTE_READONLY) != 0,
            isFolder ? 0 : (uint64_t{sizeHigh} << 32 | sizeLow),
            static_cast<std::time_t>(stepsSince1970(modified) / 10'000'000),
            isFolder,
            (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
            (attributes & FILE_ATTRIBUTE_SYSTEM) != 0};
}

std::optional<HostFileFacts> factsAt(const std::wstring& path) {
    const QuietErrors quiet;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return factsOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                   data.ftLastWriteTime);
}

// Wine's listings show dot files hidden, as Wine's own setting has it; what it tells of the
// entry itself does not.
std::optional<HostFileFacts> asWineLists(std::optional<HostFileFacts> facts,
                                         std::string_view name) {
    if (facts && name.front() == '.' && underWine()) facts->hidden = true;
    return facts;
}

// The folder above a full path ("C:\A\B" to "C:\A", "C:\A" to "C:\").
std::wstring parentOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'\\', path.size() - 2);
    if (slash == std::wstring::npos) return path;
    return path.substr(0, slash == path.find(L'\\') ? slash + 1 : slash);
}

// The root of the volume a path lies on, as GetVolumePathNameW finds it; empty where it finds
// none.
std::wstring volumeRootOf(const std::wstring& path) {
    std::wstring root(path.size() + 2, L'\0');
    if (!GetVolumePathNameW(path.c_str(), root.data(), DWORD(root.size()))) return {};
    root.resize(std::wcslen(root.c_str()));
    return root;
}

// The root a drive letter names: "C:\".
std::wstring rootOf(char letter) {
    return {static_cast<wchar_t>(letter), L':', L'\\'};
}

std::wstring currentFolderWide() {
    return grownText([](wchar_t* into, DWORD room) { return GetCurrentDirectoryW(room, into); })
        .value_or(std::wstring());
}

std::optional<char> driveLetterOf(std::wstring_view path) {
    if (path.size() < 2 || path[1] != L':') return std::nullopt;
    const wchar_t c = upperAscii(path[0]);
    if (c < L'A' || c > L'Z') return std::nullopt;
    return static_cast<char>(c);
}

// The path of an entry of a folder reached by its path; none for a name that is no entry's.
std::optional<std::wstring> pathInside(const FolderByPath& parent, const std::wstring& name) {
    if (!plainName(name)) return std::nullopt;
    return joined(parent.path, name);
}

// What each public question asks of a folder of either shape.

std::optional<HostNamedEntry> entryNamed(const HeldFolder& folder, const std::wstring& wide,
                                         const std::string&) {
    BY_HANDLE_FILE_INFORMATION info;
    const Handle entry = openEntry(folder, wide, FILE_READ_ATTRIBUTES, kShareAll, 0, info);
    const auto path = entry ? finalPath(entry.get(), VOLUME_NAME_DOS) : std::nullopt;
    if (!path) return std::nullopt;
    return HostNamedEntry{utf8FromWide(lastComponent(*path)),
                          {},
                          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

std::optional<HostNamedEntry> entryNamed(const FolderByPath& folder, const std::wstring& wide,
                                         const std::string& name) {
    const std::wstring path = joined(folder.path, wide);
    const QuietErrors quiet;
    // A missing name, the most asked, costs one question.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return std::nullopt;
        return HostNamedEntry{utf8FromWide(found.cFileName), utf8FromWide(found.cAlternateFileName),
                              (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
    }
    // What Windows reaches by path but lists in no folder: a 32-bit process's sysnative view,
    // and the folders it exempts below a folder that the redirected view lacks.
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return HostNamedEntry{name, {}, true};
}

HostFolder subfolder(const HeldFolder& parent, const std::wstring& name) {
    BY_HANDLE_FILE_INFORMATION info;
    Handle folder = openEntry(parent, name, kFolderAccess, kShareFolder, FILE_DIRECTORY_FILE, info);
    return folder ? HostFolder(HeldFolder{std::move(folder), {}}) : HostFolder();
}

HostFolder subfolder(const FolderByPath& parent, const std::wstring& name) {
    auto path = pathInside(parent, name);
    if (path && (isFolderAt(*path) || redirectedView(*path)))
        return HostFolder(FolderByPath{std::move(*path)});
    return {};
}

std::optional<HostSubfolder> visitedSubfolder(const HeldFolder& parent, const std::wstring& name) {
    HostFolder open = subfolder(parent, name);
    if (!open) return std::nullopt;
    const auto stamp = hostFolderStamp(open);
    return HostSubfolder{stamp, std::move(open)};
}

// Reached by its path, the one question of its stamp tells that it is a folder.
std::optional<HostSubfolder> visitedSubfolder(const FolderByPath& parent,
                                              const std::wstring& name) {
    auto path = pathInside(parent, name);
    if (!path) return std::nullopt;
    HostFolder open(FolderByPath{std::move(*path)});
    const auto stamp = hostFolderStamp(open);
    if (!stamp && !redirectedView(std::get<FolderByPath>(open.shape()).path)) return std::nullopt;
    return HostSubfolder{stamp, std::move(open)};
}

HostFolder reopenedFolder(const HeldFolder& folder) {
    Handle again = reopened(folder);
    return again ? HostFolder(HeldFolder{std::move(again), folder.volumeRoot}) : HostFolder();
}

HostFolder reopenedFolder(const FolderByPath& folder) {
    return isFolderAt(folder.path) ? HostFolder(FolderByPath{folder.path}) : HostFolder();
}

// The entries of a folder through a handle of its own, so that the folder's read position is
// not shared with other readers; those with any of the attributes leftOut are left out.
void listEntries(const Handle& own, DWORD leftOut,
                 const std::function<void(const HostEntry&)>& visit) {
    if (!own) return;
    std::vector<uint64_t> buffer(64 * 1024 / sizeof(uint64_t));
    std::string shortText;
    const auto bytes = static_cast<DWORD>(buffer.size() * sizeof(uint64_t));
    while (GetFileInformationByHandleEx(own.get(), FileIdBothDirectoryInfo, buffer.data(), bytes)) {
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* found = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            const std::wstring_view name(found->FileName, found->FileNameLength / sizeof(wchar_t));
            const DWORD attributes = found->FileAttributes;
            // Wine's volumes keep no short names: those it lists are made up of a hash of the
            // long name, which it also resolves when asked by them (hostEntryNamed).
            const std::wstring_view shortName(found->ShortName,
                                              found->ShortNameLength / sizeof(wchar_t));
            if (name != L"." && name != L".." && !(attributes & leftOut)) {
                shortText.clear();
                if (!shortName.empty()) shortText = utf8FromWide(shortName);
                const std::string_view stored = underWine() ? std::string_view() : shortText;
                const std::string_view hashed = underWine() ? shortText : std::string_view();
                visit({utf8FromWide(name), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                       (attributes & FILE_ATTRIBUTE_SYSTEM) != 0, stored, hashed});
            }
            if (found->NextEntryOffset == 0) break;
            at += found->NextEntryOffset;
        }
    }
}

void readFolder(std::monostate, const std::function<void(const HostEntry&)>&) {}

void readFolder(const HeldFolder& folder, const std::function<void(const HostEntry&)>& visit) {
    listEntries(reopened(folder), kNotPlain, visit);
}

void readFolder(const FolderByPath& folder, const std::function<void(const HostEntry&)>& visit) {
    listEntries(openByPath(folder.path, kFolderAccess), FILE_ATTRIBUTE_DEVICE, visit);
}

std::optional<HostFileFacts> factsOfEntry(const HeldFolder& folder, std::string_view name) {
    BY_HANDLE_FILE_INFORMATION info;
    if (name == ".") {  // the folder itself
        if (!GetFileInformationByHandle(folder.handle.get(), &info)) return std::nullopt;
    } else if (name == "..") {  // its parent, which no name inside it opens
        const auto path = finalPath(folder.handle.get(), VOLUME_NAME_DOS);
        return path ? factsAt(parentOf(*path)) : std::nullopt;
    } else if (!openEntry(folder, hostPath(name).native(), FILE_READ_ATTRIBUTES, kShareAll, 0,
                          info)) {
        return std::nullopt;
    }
    return asWineLists(
        factsOf(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime),
        name);
}

std::optional<HostFileFacts> factsOfEntry(const FolderByPath& folder, std::string_view name) {
    if (name == ".") return factsAt(folder.path);
    if (name == "..") return factsAt(parentOf(folder.path));
    return asWineLists(factsAt(joined(folder.path, hostPath(name).native())), name);
}

// The path of a folder's entry that names give; none below a folder held open.
std::optional<std::wstring> pathAt(const HeldFolder&, std::span<const std::string>) {
    return std::nullopt;
}

std::optional<std::wstring> pathAt(const FolderByPath& folder, std::span<const std::string> names) {
    std::wstring path = folder.path;
    for (const std::string& name : names) path = joined(path, hostPath(name).native());
    return path;
}

// By the root of the volume the folder's path lay on: a handle's own volume facts, and its
// final path, may name another drive letter over the same folder (Wine answers for whichever
// drive it finds the folder on). A move within the volume keeps its root; a move off it
// leaves the held folder deleted.
std::wstring volumeRootFor(const HeldFolder& folder) {
    if (deleted(folder.handle.get())) return {};
    if (!folder.volumeRoot.empty()) return folder.volumeRoot;
    const auto path = finalPath(folder.handle.get(), VOLUME_NAME_DOS);
    return path ? volumeRootOf(*path) : std::wstring();
}

std::wstring volumeRootFor(const FolderByPath& folder) {
    return volumeRootOf(folder.path);
}

// The path that a question about a folder goes to: its own, or that of the folder held open.
std::optional<std::wstring> pathOf(const HeldFolder& folder) {
    if (deleted(folder.handle.get())) return std::nullopt;
    return finalPath(folder.handle.get(), VOLUME_NAME_DOS);
}

std::optional<std::wstring> pathOf(const FolderByPath& folder) {
    return folder.path;
}

}  // namespace

std::filesystem::path hostPath(std::string_view text) {
    return std::filesystem::path(wideFromUtf8(text));
}

std::string hostText(const std::filesystem::path& path) {
    return utf8FromWide(path.native());
}

HostFolder openHostFolder(const std::string& path) {
    const std::wstring wide = hostPath(path).native();
    Handle folder(CreateFileW(wide.c_str(), kFolderAccess, kShareFolder, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!folder || !GetFileInformationByHandle(folder.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return HostFolder(HeldFolder{std::move(folder), volumeRootOf(wide)});
}

bool reachedByPath(const HostFolder& folder) {
    return std::holds_alternative<FolderByPath>(folder.shape());
}

std::optional<HostNamedEntry> hostEntryNamed(const HostFolder& folder, const std::string& name) {
    const std::wstring wide = hostPath(name).native();
    if (!plainName(wide)) return std::nullopt;
    return askShape(folder, std::optional<HostNamedEntry>(),
                    [&](const auto& shape) { return entryNamed(shape, wide, name); });
}

HostFolder openHostSubfolder(const HostFolder& parent, const std::string& name) {
    const std::wstring wide = hostPath(name).native();
    return askShape(parent, HostFolder(),
                    [&](const auto& shape) { return subfolder(shape, wide); });
}

std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name) {
    const std::wstring wide = hostPath(name).native();
    return askShape(parent, std::optional<HostSubfolder>(),
                    [&](const auto& shape) { return visitedSubfolder(shape, wide); });
}

HostFolder reopenHostFolder(const HostFolder& folder) {
    return askShape(folder, HostFolder(), [](const auto& shape) { return reopenedFolder(shape); });
}

void readHostFolder(const HostFolder& folder, const std::function<void(const HostEntry&)>& visit) {
    std::visit([&](const auto& shape) { readFolder(shape, visit); }, folder.shape());
}

std::optional<HostFileFacts> hostFileFacts(const HostFolder& folder, const char* name) {
    return askShape(folder, std::optional<HostFileFacts>(),
                    [&](const auto& shape) { return factsOfEntry(shape, name); });
}

HostFolder hostFolderAtPath(const HostFolder& folder, std::span<const std::string> names) {
    auto path = askShape(folder, std::optional<std::wstring>(),
                         [&](const auto& shape) { return pathAt(shape, names); });
    return path ? HostFolder(FolderByPath{std::move(*path)}) : HostFolder();
}

HostPathFacts hostFactsAtPath(const HostFolder& folder, const std::vector<std::string>& names) {
    const auto path = askShape(folder, std::optional<std::wstring>(),
                               [&](const auto& shape) { return pathAt(shape, names); });
    const QuietErrors quiet;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &data))
        return {std::nullopt, GetLastError() != ERROR_FILE_NOT_FOUND};
    return {factsOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                    data.ftLastWriteTime)};
}

std::optional<HostVolume> hostVolume(const HostFolder& folder) {
    const std::wstring root =
        askShape(folder, std::wstring(), [](const auto& shape) { return volumeRootFor(shape); });
    wchar_t label[kVolumeTextRoom];
    DWORD serial = 0;
    if (root.empty() || !GetVolumeInformationW(root.c_str(), label, kVolumeTextRoom, &serial,
                                               nullptr, nullptr, nullptr, 0))
        return std::nullopt;
    return HostVolume{serial, utf8FromWide(label)};
}

std::optional<HostSpace> hostSpace(const HostFolder& folder) {
    const auto path = askShape(folder, std::optional<std::wstring>(),
                               [](const auto& shape) { return pathOf(shape); });
    ULARGE_INTEGER available, capacity;
    if (!path || !GetDiskFreeSpaceExW(path->c_str(), &available, &capacity, nullptr))
        return std::nullopt;
    return HostSpace{capacity.QuadPart, available.QuadPart};
}

std::vector<HostDrive> hostDrives() {
    std::vector<HostDrive> drives;
    const DWORD letters = GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (letters >> (letter - 'A') & 1)
            if (const auto drive = hostDrive(letter)) drives.push_back(*drive);
    return drives;
}

std::optional<HostDrive> hostDrive(char letter) {
    const UINT type = GetDriveTypeW(rootOf(letter).c_str());
    if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN) return std::nullopt;
    return HostDrive{letter, type == DRIVE_REMOVABLE || type == DRIVE_CDROM};
}

HostFolder hostDriveRoot(char letter) {
    return HostFolder(FolderByPath{rootOf(letter)});
}

HostFolder hostShareRoot(const std::string& share) {
    std::wstring root = joined(hostPath(share).native(), L"");
    return isFolderAt(root) ? HostFolder(FolderByPath{std::move(root)}) : HostFolder();
}

bool hostDriveReady(char letter) {
    const QuietErrors quiet;
    return GetVolumeInformationW(rootOf(letter).c_str(), nullptr, 0, nullptr, nullptr, nullptr,
                                 nullptr, 0) != 0;
}

std::optional<char> hostCurrentDrive() {
    return driveLetterOf(currentFolderWide());
}

std::optional<std::vector<std::string>> hostDriveFolder(char letter) {
    const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', 0};
    const auto path = grownText(
        [&](wchar_t* into, DWORD room) { return GetFullPathNameW(drive, room, into, nullptr); });
    if (!path || path->size() < 3 || driveLetterOf(*path) != letter) return std::nullopt;
    std::vector<std::string> names;
    std::wstring_view rest = std::wstring_view(*path).substr(3);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(L'\\'), rest.size());
        if (end > 0) names.push_back(utf8FromWide(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return names;
}

bool setHostDriveFolder(char letter, const HostFolder& folder) {
    const auto* byPath = std::get_if<FolderByPath>(&folder.shape());
    if (!byPath || driveLetterOf(byPath->path) != letter) return false;
    if (hostCurrentDrive() == letter) return SetCurrentDirectoryW(byPath->path.c_str()) != 0;
    if (!isFolderAt(byPath->path)) return false;
    const wchar_t variable[] = {L'=', static_cast<wchar_t>(letter), L':', 0};
    return SetEnvironmentVariableW(variable, byPath->path.c_str()) != 0;
}

bool setHostCurrentDrive(char letter) {
    // As a command shell does: the drive left keeps its folder for the next return to it.
    const std::wstring left = currentFolderWide();
    if (const auto from = driveLetterOf(left); from && from != letter) {
        const wchar_t variable[] = {L'=', static_cast<wchar_t>(*from), L':', 0};
        SetEnvironmentVariableW(variable, left.c_str());
    }
    const wchar_t drive[] = {static_cast<wchar_t>(letter), L':', 0};
    return SetCurrentDirectoryW(drive) != 0;
}

std::string hostCurrentFolder() {
    return utf8FromWide(currentFolderWide());
}

bool hostLocalTime(std::time_t when, std::tm& local) {
    return localtime_s(&local, &when) == 0;
}

}  // namespace vdm
