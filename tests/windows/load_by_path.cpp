// load_by_path LIBRARY DLL_FOLDER WORK_FOLDER: what a Declare with a folder does, from a program
// whose own folder and current folder hold no DLL. In fresh folders below WORK_FOLDER:
// - LIBRARY.DLL alone refuses to load: there is no platform to reach.
// - LIBRARY.DLL beside a VDM.DLL loads with a plain LoadLibraryA of its full path, and its
//   first call loads that VDM.DLL.
// - DRIVELIB.DLL beside a second VDM.DLL, loaded after it, uses the platform loaded already:
//   one platform per process, whatever folders the libraries come from.
// Prints a line for each check that fails; exit status 1 then.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "vbtypes.h"

namespace fs = std::filesystem;

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

template <class F>
F exported(HMODULE dll, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// A call that needs the platform, and what it answers with the platform at its start state.
bool firstCallAnswers(HMODULE dll, const std::string& library) {
    if (library == "LISTLIB") {  // Visual Basic's array never dimensioned: no elements
        void* array = nullptr;
        return exported<float(VB_CALL*)(uintptr_t)>(dll, "SUMLONG")(uintptr_t(&array)) == 0.0f;
    }
    if (library == "DRIVELIB") return exported<int16_t(VB_CALL*)()>(dll, "DOSVERSION")() == 622;
    // MEMIOLIB: the BIOS model byte at F000:FFFE.
    return exported<int16_t(VB_CALL*)(int16_t, int16_t)>(dll, "PEEK")(int16_t(0xF000),
                                                                      int16_t(0xFFFE)) == 0xFC;
}

fs::path loadedPlatformFile() {
    HMODULE platform = GetModuleHandleW(L"VDM.DLL");
    if (!platform) return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(platform, path, MAX_PATH * 4);
    return fs::path(std::wstring(path, length));
}

// A fresh folder holding copies of the named files of the build.
fs::path folderWith(const fs::path& folder, const fs::path& built,
                    std::initializer_list<const char*> files) {
    fs::create_directories(folder);
    for (const char* file : files) fs::copy_file(built / file, folder / file);
    return folder;
}

HMODULE loadByPath(const fs::path& dll) {
    return LoadLibraryA(dll.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: load_by_path LIBRARY DLL_FOLDER WORK_FOLDER\n");
        return 2;
    }
    const std::string library = argv[1], file = library + ".DLL";
    const fs::path built = fs::absolute(argv[2]), work = fs::absolute(argv[3]);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    const fs::path elsewhere = work / "current";
    fs::create_directories(elsewhere);
    SetCurrentDirectoryW(elsewhere.c_str());

    const fs::path alone = folderWith(work / "alone", built, {file.c_str()});
    HMODULE refused = loadByPath(alone / file);
    const DWORD refusal = GetLastError();
    check(!refused && refusal == ERROR_DLL_INIT_FAILED,
          file + " without a VDM.DLL anywhere refuses to load, error " + std::to_string(refusal));
    check(!GetModuleHandleW(L"VDM.DLL"), "nothing loaded a VDM.DLL yet");

    const fs::path first = folderWith(work / "first", built, {file.c_str(), "VDM.DLL"});
    HMODULE dll = loadByPath(first / file);
    const DWORD loadError = GetLastError();
    check(dll != nullptr,
          "LoadLibraryA of " + (first / file).string() + ": error " + std::to_string(loadError));
    if (!dll) return 1;
    check(firstCallAnswers(dll, library), file + " answers its first call");
    check(fs::equivalent(loadedPlatformFile(), first / "VDM.DLL", ignored),
          "the VDM.DLL beside " + file + " is loaded, not " + loadedPlatformFile().string());

    const fs::path second = folderWith(work / "second", built, {"DRIVELIB.DLL", "VDM.DLL"});
    HMODULE drivelib = loadByPath(second / "DRIVELIB.DLL");
    check(drivelib != nullptr, "LoadLibraryA of the second folder's DRIVELIB.DLL");
    if (!drivelib) return 1;
    exported<void(VB_CALL*)(unsigned, unsigned)>(GetModuleHandleW(L"VDM.DLL"), "VdmSetDosVersion")(
        5, 0);
    check(exported<int16_t(VB_CALL*)()>(drivelib, "DOSVERSION")() == 500,
          "the second folder's DRIVELIB.DLL sees the platform loaded first");
    check(!GetModuleHandleW((second / "VDM.DLL").c_str()),
          "the second folder's VDM.DLL stays unloaded");

    FreeLibrary(drivelib);
    FreeLibrary(dll);
    if (failures == 0) std::printf("%s loads by path with its platform beside it\n", file.c_str());
    return failures ? 1 : 0;
}
