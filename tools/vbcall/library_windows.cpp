/*
 * Finds a DLL by module name, loads it and reads its exports through the Win32 loader. The handle
 * from loadLibrary is also the base address of the mapped image, so libraryExportTable walks the
 * PE headers from the same pointer that libraryExport gives to GetProcAddress. Nothing here frees
 * a library, so export addresses stay valid.
 */
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/ascii.h"
#include "host/grown_text_windows.h"
#include "library.h"

namespace vbcall {
namespace {

// Where vbcall.exe lies: the DLLs are built and installed beside it.
std::filesystem::path programFolder() {
    const auto path = vdm::grownText(
        [](wchar_t* into, DWORD room) { return GetModuleFileNameW(nullptr, into, room); });
    return std::filesystem::path(path.value_or(std::wstring())).parent_path();
}

}  // namespace

void* loadLibrary(const std::string& module) {
    std::string file;
    for (char c : module) file += vdm::upperAscii(c);
    file += ".DLL";
    const auto beside = programFolder() / file;
    // The full path is used only if the file exists there; otherwise the bare name leaves the
    // search to the loader.
    HMODULE handle =
        std::filesystem::exists(beside) ? LoadLibraryW(beside.c_str()) : LoadLibraryA(file.c_str());
    if (!handle)
        throw std::runtime_error("cannot load " + file + ": error " +
                                 std::to_string(GetLastError()));
    return handle;
}

void* libraryExport(void* library, const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

const bool kLibrariesHaveOrdinals = true;

// Read from the loaded image, whose headers the loader has already checked.
std::vector<std::pair<int, std::string>> libraryExportTable(void* library) {
    const auto* base = static_cast<const unsigned char*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::pair<int, std::string>> table;
    // An image without an export directory gives an empty table.
    if (entry.Size == 0) return table;
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* indices = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    // names[i] and indices[i] belong together. The index counts from zero, so Base turns it into
    // the ordinal: Base 1 and index 4 give 5.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        table.emplace_back(static_cast<int>(exports->Base + indices[i]),
                           reinterpret_cast<const char*>(base + names[i]));
    // The image keeps names in alphabetical order; pairs compare by ordinal first.
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace vbcall
