/*
 * Maps a module name to a lower-case shared object, so LISTLIB becomes liblistlib.so, and opens it
 * with dlopen, first from the lib folder and else by bare name.
 */
#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "library.h"

namespace vbcall {
namespace {

std::filesystem::path libraryFolder() {
    std::error_code error;
    // A program at /opt/x/bin/vbcall gives /opt/x/lib. If the link can't be read the path is
    // empty, and dlopen gets a name without a slash, which it looks up on the search path.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path().parent_path() / "lib";
}

}  // namespace

void* loadLibrary(const std::string& module) {
    std::string file = "lib";
    for (char c : module) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    file += ".so";
    auto beside = libraryFolder() / file;
    void* handle = std::filesystem::exists(beside) ? dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)
                                                   : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error("cannot load " + module + ": " + dlerror());
    return handle;
}

void* libraryExport(void* library, const std::string& name) {
    return dlsym(library, name.c_str());
}

const bool kLibrariesHaveOrdinals = false;

std::vector<std::pair<int, std::string>> libraryExportTable(void*) {
    return {};
}

}  // namespace vbcall
