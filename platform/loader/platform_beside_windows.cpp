// Compiled into each library that calls the platform. Windows looks for a DLL's imports beside
// the program and on the search path, never beside the DLL, so a library loaded by its full
// path (what a Declare with a folder does) would not find the VDM.DLL next to it. The library
// imports VDM.DLL lazily instead (a delay import), and chooses the VDM.DLL it calls while it
// loads: the one the process has loaded already, so that one platform serves every library of
// the process, else the first VDM.DLL beside it or in the folders of the usual search that can
// serve it: of the library's own width, exporting every function the library imports, and
// loading with all of its own imports. Any other is passed over, since the delay-load helper
// would raise an exception in the caller at its first call; a library that finds none refuses
// to load. The library holds the module it chose, and this hook hands the helper that module
// rather than a name, so whatever VDM.DLL the process loads later, the calls reach this one.
#include <windows.h>
// After windows.h, which it needs.
#include <delayimp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/grown_text_windows.h"
#include "pe_exports.h"

namespace {

constexpr wchar_t kPlatform[] = L"VDM.DLL";

// The VDM.DLL chosen while the library loaded, with a reference of the library's own.
HMODULE chosen = nullptr;

// The text that a call fills in (GetSystemDirectoryW and the like); empty where it fails.
template <class Query>
std::wstring textFrom(Query query) {
    return vdm::grownText(query).value_or(std::wstring());
}

std::wstring modulePath(HMODULE module) {
    return textFrom(
        [&](wchar_t* into, DWORD room) { return GetModuleFileNameW(module, into, room); });
}

std::wstring folderOf(const std::wstring& path) {
    const size_t end = path.find_last_of(L"\\/");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end);
}

// Beside the library, then where LoadLibrary looks for a DLL named without a folder: the
// program's folder, the system folder, the Windows folder, the current folder, PATH.
std::vector<std::wstring> candidateFolders(HMODULE self) {
    std::vector<std::wstring> folders = {folderOf(modulePath(self)), folderOf(modulePath(nullptr))};
    folders.push_back(textFrom(GetSystemDirectoryW));
    folders.push_back(textFrom(GetWindowsDirectoryW));
    folders.push_back(
        textFrom([](wchar_t* into, DWORD room) { return GetCurrentDirectoryW(room, into); }));
    const std::wstring path = textFrom(
        [](wchar_t* into, DWORD room) { return GetEnvironmentVariableW(L"PATH", into, room); });
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(L';', start);
        if (end == std::wstring::npos) end = path.size();
        std::wstring folder = path.substr(start, end - start);
        if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
            folder = folder.substr(1, folder.size() - 2);
        folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

// The functions this library imports from VDM.DLL, from the delay-import descriptor that
// dlltool writes (platform/CMakeLists.txt): its import name table, by relative address.
extern "C" const ImgDelayDescr platformImports asm("__DELAY_IMPORT_DESCRIPTOR_libVDM_delayed_a");

std::vector<const char*> importedNames(HMODULE self) {
    std::vector<const char*> names;
    const auto* base = reinterpret_cast<const char*>(self);
    if (!(platformImports.grAttrs & dlattrRva)) return names;
    for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + platformImports.rvaINT);
         thunk->u1.AddressOfData; ++thunk)
        if (!IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal))
            names.push_back(
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData)
                    ->Name);
    return names;
}

// A file's bytes, mapped for reading while it is open; nothing where it cannot be. The file is
// open without write sharing, so its size stays what the mapping saw.
class MappedFile {
  public:
    explicit MappedFile(const std::wstring& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        LARGE_INTEGER size;
        if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size) ||
            uint64_t(size.QuadPart) > SIZE_MAX)
            return;
        mapping_ = CreateFileMappingW(handle_, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
        if (view_) size_ = size_t(size.QuadPart);
    }
    ~MappedFile() {
        if (view_) UnmapViewOfFile(view_);
        if (mapping_) CloseHandle(mapping_);
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* bytes() const { return static_cast<const uint8_t*>(view_); }
    size_t size() const { return size_; }

  private:
    HANDLE handle_;
    HANDLE mapping_ = nullptr;
    void* view_ = nullptr;
    size_t size_ = 0;
};

// Whether the file's headers show a DLL for machine that exports every one of names: read
// before it is loaded, so that no file that cannot serve runs code in the process.
bool headersServe(const std::wstring& file, WORD machine, const std::vector<const char*>& names) {
    const MappedFile mapped(file);
    if (!mapped.bytes()) return false;
    const auto exports = vdm::import::peExports(mapped.bytes(), mapped.size());
    if (!exports || exports->machine != machine) return false;
    for (const char* name : names)
        if (std::find(exports->names.begin(), exports->names.end(), name) == exports->names.end())
            return false;
    return true;
}

// Whether a loaded VDM.DLL exports every function the library imports.
bool loadedServes(HMODULE platform, const std::vector<const char*>& names) {
    for (const char* name : names)
        if (!GetProcAddress(platform, name)) return false;
    return true;
}

WORD ownMachine(HMODULE self) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(self);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(self) +
                                                               dos->e_lfanew);
    return nt->FileHeader.Machine;
}

// The file loaded, its own imports with it, where it serves; null where it does not. Loaded
// within DllMain: the loader takes a nested load, and VDM.DLL's start needs nothing of this
// library. No dialog box comes of a file that fails to load.
HMODULE loadServing(const std::wstring& file, WORD machine, const std::vector<const char*>& names) {
    if (!headersServe(file, machine, names)) return nullptr;
    DWORD mode = 0;
    SetThreadErrorMode(GetThreadErrorMode() | SEM_FAILCRITICALERRORS, &mode);
    HMODULE platform = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(mode, nullptr);
    if (platform && !loadedServes(platform, names)) {
        FreeLibrary(platform);
        platform = nullptr;
    }
    return platform;
}

// The VDM.DLL the process has loaded, if it serves the library, else the first among the
// candidates that loads and serves it; null when none does.
HMODULE choosePlatform(HMODULE self) {
    const std::vector<const char*> names = importedNames(self);
    HMODULE platform = nullptr;
    if (GetModuleHandleExW(0, kPlatform, &platform)) {
        if (loadedServes(platform, names)) return platform;
        FreeLibrary(platform);
        return nullptr;
    }
    const WORD machine = ownMachine(self);
    for (const std::wstring& folder : candidateFolders(self)) {
        if (folder.empty()) continue;
        if ((platform = loadServing(folder + L'\\' + kPlatform, machine, names))) return platform;
    }
    return nullptr;
}

// The chosen module, with a reference for the delay-load helper: should two threads make
// their first calls at once, it frees the module one of them was given.
FARPROC WINAPI resolvePlatform(unsigned reason, PDelayLoadInfo info) {
    HMODULE platform = nullptr;
    if (reason != dliNotePreLoadLibrary || lstrcmpiA(info->szDll, "VDM.DLL") != 0 ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(chosen), &platform))
        return nullptr;
    return reinterpret_cast<FARPROC>(platform);
}

}  // namespace

// Declared extern "C" by delayimp.h; the delay-load helper calls it.
PfnDliHook __pfnDliNotifyHook2 = resolvePlatform;

// A library with no platform to reach refuses to load (ERROR_DLL_INIT_FAILED), rather than
// fail at its first call. Freed by FreeLibrary, it gives its reference back; at the process's
// end nothing need be.
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) return (chosen = choosePlatform(self)) != nullptr;
    if (reason == DLL_PROCESS_DETACH && !reserved && chosen) FreeLibrary(chosen);
    return TRUE;
}
