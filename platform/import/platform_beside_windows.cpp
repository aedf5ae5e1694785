// Compiled into each library that calls the platform. Windows looks for a DLL's imports beside
// the program and on the search path, never beside the DLL, so a library loaded by its full
// path (what a Declare with a folder does) would not find the VDM.DLL next to it. The library
// imports VDM.DLL lazily instead (a delay import), and this hook resolves it on the first call:
// the VDM.DLL the process has loaded already, so that one platform serves every library of the
// process, else the one chosen while the library loaded: the first VDM.DLL beside it or in the
// folders of the usual search that can serve it, one of the library's own width that exports
// every function the library imports. Any other is passed over, since loading it fails, or a
// function is missing, and the delay-load helper would then raise an exception in the caller;
// a library that finds none refuses to load.
#include <windows.h>
// After windows.h, which it needs.
#include <delayimp.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// A PE file read by its headers: its machine, and the names its export directory holds.
class PeFile {
  public:
    explicit PeFile(const std::wstring& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~PeFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    PeFile(const PeFile&) = delete;
    PeFile& operator=(const PeFile&) = delete;

    // Whether the file is a DLL for machine that exports every one of names.
    bool serves(WORD machine, const std::vector<const char*>& names) {
        IMAGE_DOS_HEADER dos;
        IMAGE_NT_HEADERS nt;  // this library's own layout: the file's, once the machine agrees
        if (!read(0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
            !read(DWORD(dos.e_lfanew), &nt, sizeof nt) || nt.Signature != IMAGE_NT_SIGNATURE ||
            nt.FileHeader.Machine != machine ||
            nt.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
            return false;
        sections_.resize(nt.FileHeader.NumberOfSections);
        const DWORD table = DWORD(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                            nt.FileHeader.SizeOfOptionalHeader;
        if (!read(table, sections_.data(), DWORD(sections_.size() * sizeof(IMAGE_SECTION_HEADER))))
            return false;
        const IMAGE_DATA_DIRECTORY exports =
            nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        constexpr DWORD kMostExportBytes = 1 << 20;
        if (exports.Size < sizeof(IMAGE_EXPORT_DIRECTORY) || exports.Size > kMostExportBytes)
            return false;
        std::string bytes(exports.Size, '\0');
        DWORD offset = 0;
        if (!offsetOf(exports.VirtualAddress, offset) || !read(offset, bytes.data(), exports.Size))
            return false;
        // Every address below is relative to the image; each must lie within what was read.
        auto at = [&](DWORD rva, DWORD size) -> const char* {
            const DWORD from = rva - exports.VirtualAddress;
            return rva >= exports.VirtualAddress && from <= exports.Size &&
                           size <= exports.Size - from
                       ? bytes.data() + from
                       : nullptr;
        };
        IMAGE_EXPORT_DIRECTORY directory;
        std::memcpy(&directory, bytes.data(), sizeof directory);
        const char* table_of_names =
            at(directory.AddressOfNames, directory.NumberOfNames * DWORD(sizeof(DWORD)));
        if (!table_of_names) return false;
        std::vector<std::string> exported;
        for (DWORD i = 0; i < directory.NumberOfNames; ++i) {
            DWORD rva;
            std::memcpy(&rva, table_of_names + i * sizeof rva, sizeof rva);
            const char* name = at(rva, 1);
            if (!name) return false;
            exported.emplace_back(name, strnlen(name, size_t(bytes.data() + bytes.size() - name)));
        }
        for (const char* name : names)
            if (std::find(exported.begin(), exported.end(), name) == exported.end()) return false;
        return true;
    }

  private:
    bool read(DWORD offset, void* into, DWORD size) {
        DWORD got = 0;
        return handle_ != INVALID_HANDLE_VALUE &&
               SetFilePointer(handle_, LONG(offset), nullptr, FILE_BEGIN) !=
                   INVALID_SET_FILE_POINTER &&
               ReadFile(handle_, into, size, &got, nullptr) && got == size;
    }
    // The file offset of an address relative to the image, where a section holds it.
    bool offsetOf(DWORD rva, DWORD& offset) const {
        for (const IMAGE_SECTION_HEADER& s : sections_) {
            if (rva >= s.VirtualAddress && rva - s.VirtualAddress < s.SizeOfRawData) {
                offset = rva - s.VirtualAddress + s.PointerToRawData;
                return true;
            }
        }
        return false;
    }

    HANDLE handle_;
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

WORD ownMachine(HMODULE self) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(self);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(self) +
                                                               dos->e_lfanew);
    return nt->FileHeader.Machine;
}

// The first VDM.DLL among the candidates that can serve the library; empty when none can.
std::wstring platformServing(HMODULE self) {
    const WORD machine = ownMachine(self);
    const std::vector<const char*> names = importedNames(self);
    for (const std::wstring& folder : candidateFolders(self)) {
        if (folder.empty()) continue;
        const std::wstring file = folder + L'\\' + kPlatform;
        if (PeFile(file).serves(machine, names)) return file;
    }
    return {};
}

// Whether a VDM.DLL the process has loaded exports every function the library imports.
bool loadedServes(HMODULE platform, HMODULE self) {
    for (const char* name : importedNames(self))
        if (!GetProcAddress(platform, name)) return false;
    return true;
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

// A library with no platform to reach refuses to load (ERROR_DLL_INIT_FAILED), rather than
// fail at its first call. Only file look-ups here: no library is loaded inside DllMain. A
// VDM.DLL the process has loaded is of its width, and is chosen should it be unloaded before
// the first call.
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    if (HMODULE loaded = GetModuleHandleW(kPlatform)) {
        if (!loadedServes(loaded, self)) return FALSE;
        chosen = modulePath(loaded);
    } else {
        chosen = platformServing(self);
    }
    return !chosen.empty();
}
