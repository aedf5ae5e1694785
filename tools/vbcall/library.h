// A library as the host system loads it: by module name, from the folder where vbcall's own
// libraries are built or installed, else from the loader's search path. library_posix.cpp
// and library_windows.cpp hold the two ways.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vbcall {

// The library's handle; it stays loaded for the process. Throws std::runtime_error.
void* loadLibrary(const std::string& module);

// The named export's code, or null.
void* libraryExport(void* library, const std::string& name);

// Whether the system's libraries carry ordinals (PE does, ELF does not).
extern const bool kLibrariesHaveOrdinals;

// Ordinal and name of each named export in the library's own export table, in ordinal order.
std::vector<std::pair<int, std::string>> libraryExportTable(void* library);

}  // namespace vbcall
