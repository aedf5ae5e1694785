// A module's library as loaded: where an export's code is, and its export table.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "module_info.h"

namespace vbcall {

// The export's code, from the module's library where vbcall's own are (../lib beside a
// POSIX vbcall, beside vbcall.exe) or on the loader's path; libraries stay loaded for the
// process. Throws std::runtime_error.
void* exportAddress(const Module& module, const Export& function);

// Ordinal and name of each export, in ordinal order: read from the library's own export
// table where libraries carry ordinals (Windows), else the module-definition file's.
std::vector<std::pair<int, std::string>> exportTable(const Module& module);

}  // namespace vbcall
