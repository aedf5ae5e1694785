// Compiled into each library that calls the platform. Windows looks for a DLL's imports beside
// the program and on the search path, never beside the DLL, so a library loaded by its full
// path (what a Declare with a folder does) would not find the VDM.DLL next to it. The library
// imports VDM.DLL lazily instead (a delay import), and this hook resolves it on the first call:
// the VDM.DLL the process has loaded already, so that one platform serves every library of the
// process, else the one beside the library, else the usual search.
#include <windows.h>
// After windows.h, which it needs.
#include <delayimp.h>

#include <string>

namespace {

constexpr wchar_t kPlatform[] = L"VDM.DLL";

// This library's folder and VDM.DLL; empty when the library's own path cannot be had.
std::wstring platformBesideLibrary() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&platformBesideLibrary), &self))
        return {};
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(self, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    const size_t folder = path.find_last_of(L"\\/");
    if (length == 0 || folder == std::wstring::npos) return {};
    return path.substr(0, folder + 1) + kPlatform;
}

bool exists(const std::wstring& file) {
    return !file.empty() && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Holds a reference of its own, so that the platform stays while the library uses it.
HMODULE loadedPlatform() {
    HMODULE platform = nullptr;
    return GetModuleHandleExW(0, kPlatform, &platform) ? platform : nullptr;
}

FARPROC WINAPI resolvePlatform(unsigned reason, PDelayLoadInfo info) {
    if (reason != dliNotePreLoadLibrary || lstrcmpiA(info->szDll, "VDM.DLL") != 0) return nullptr;
    HMODULE platform = loadedPlatform();
    if (!platform) {
        const std::wstring beside = platformBesideLibrary();
        if (exists(beside))
            platform = LoadLibraryExW(beside.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return reinterpret_cast<FARPROC>(platform);  // null: the usual search
}

}  // namespace

// Declared extern "C" by delayimp.h; the delay-load helper calls it.
PfnDliHook __pfnDliNotifyHook2 = resolvePlatform;

// A library with no platform to reach refuses to load (ERROR_DLL_INIT_FAILED), rather than
// fail at its first call. Only file look-ups here: no library is loaded inside DllMain.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    if (GetModuleHandleW(kPlatform) || exists(platformBesideLibrary())) return TRUE;
    wchar_t found[MAX_PATH];
    return SearchPathW(nullptr, kPlatform, nullptr, MAX_PATH, found, nullptr) != 0;
}
