// Compiled into each library that calls the platform. Windows looks for a DLL's imports beside
// the program and on the search path, never beside the DLL, so a library loaded by its full
// path (what a Declare with a folder does) would not find the VDM.DLL next to it. The library
// imports VDM.DLL lazily instead (a delay import), and this hook resolves it on the first call:
// the VDM.DLL the process has loaded already, so that one platform serves every library of the
// process, else the one chosen while the library loaded: the first VDM.DLL of the library's
// own width beside it or in the folders of the usual search. A VDM.DLL of another width is
// passed over, since loading it fails and the delay-load helper would then raise an exception
// in the caller; a library that finds none refuses to load.
#include <windows.h>
// After windows.h, which it needs.
#include <delayimp.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kPlatform[] = L"VDM.DLL";

// The VDM.DLL chosen while the library loaded.
std::wstring chosen;

std::wstring modulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(module, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path;
}

std::wstring folderOf(const std::wstring& path) {
    const size_t end = path.find_last_of(L"\\/");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end);
}

// A folder that a call fills in: GetSystemDirectoryW and the like.
template <class Query>
std::wstring folderFrom(Query query) {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = query(folder.data(), UINT(folder.size()));
    if (length >= folder.size()) {
        folder.resize(length);
        length = query(folder.data(), UINT(folder.size()));
    }
    folder.resize(length < folder.size() ? length : 0);
    return folder;
}

// Beside the library, then where LoadLibrary looks for a DLL named without a folder: the
// program's folder, the system folder, the Windows folder, the current folder, PATH.
std::vector<std::wstring> candidateFolders(HMODULE self) {
    std::vector<std::wstring> folders = {folderOf(modulePath(self)), folderOf(modulePath(nullptr))};
    folders.push_back(folderFrom(GetSystemDirectoryW));
    folders.push_back(folderFrom(GetWindowsDirectoryW));
    folders.push_back(folderFrom(
        [](wchar_t* into, UINT size) { return UINT(GetCurrentDirectoryW(size, into)); }));
    const std::wstring path = folderFrom([](wchar_t* into, UINT size) {
        return UINT(GetEnvironmentVariableW(L"PATH", into, size));
    });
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

// The machine a PE file is built for, read from its headers; 0 when it is none.
WORD fileMachine(const std::wstring& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    IMAGE_DOS_HEADER dos;
    struct {
        DWORD signature;
        IMAGE_FILE_HEADER file;
    } nt;
    DWORD read = 0;
    WORD machine = 0;
    if (ReadFile(handle, &dos, sizeof dos, &read, nullptr) && read == sizeof dos &&
        dos.e_magic == IMAGE_DOS_SIGNATURE && dos.e_lfanew > 0 &&
        SetFilePointer(handle, dos.e_lfanew, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
        ReadFile(handle, &nt, sizeof nt, &read, nullptr) && read == sizeof nt &&
        nt.signature == IMAGE_NT_SIGNATURE)
        machine = nt.file.Machine;
    CloseHandle(handle);
    return machine;
}

WORD ownMachine(HMODULE self) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(self);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(self) +
                                                               dos->e_lfanew);
    return nt->FileHeader.Machine;
}

// The first VDM.DLL of the library's width among the candidates; empty when there is none.
std::wstring platformOfOwnWidth(HMODULE self) {
    const WORD machine = ownMachine(self);
    for (const std::wstring& folder : candidateFolders(self)) {
        if (folder.empty()) continue;
        const std::wstring file = folder + L'\\' + kPlatform;
        if (fileMachine(file) == machine) return file;
    }
    return {};
}

// Holds a reference of its own, so that the platform stays while the library uses it.
HMODULE loadedPlatform() {
    HMODULE platform = nullptr;
    return GetModuleHandleExW(0, kPlatform, &platform) ? platform : nullptr;
}

FARPROC WINAPI resolvePlatform(unsigned reason, PDelayLoadInfo info) {
    if (reason != dliNotePreLoadLibrary || lstrcmpiA(info->szDll, "VDM.DLL") != 0) return nullptr;
    HMODULE platform = loadedPlatform();
    if (!platform && !chosen.empty())
        platform = LoadLibraryExW(chosen.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return reinterpret_cast<FARPROC>(platform);  // null: the usual search
}

}  // namespace

// Declared extern "C" by delayimp.h; the delay-load helper calls it.
PfnDliHook __pfnDliNotifyHook2 = resolvePlatform;

// A library with no platform of its width to reach refuses to load (ERROR_DLL_INIT_FAILED),
// rather than fail at its first call. Only file look-ups here: no library is loaded inside
// DllMain. A VDM.DLL the process has loaded is of its width, and is chosen should it be
// unloaded before the first call.
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    HMODULE loaded = GetModuleHandleW(kPlatform);
    chosen = loaded ? modulePath(loaded) : platformOfOwnWidth(self);
    return !chosen.empty();
}
