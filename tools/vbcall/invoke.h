// Loading a library by module name and calling one of its exports with arguments of the
// host's types, as a Visual Basic Declare statement would pass them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "module_info.h"
#include "vbhost.h"

namespace vbcall {

// INTEGER, SINGLE, STRING by value, host array reference.
using Argument = std::variant<int16_t, float, const char*, VbArrayRef>;
// Sub, INTEGER, LONG, SINGLE.
using Result = std::variant<std::monostate, int16_t, int32_t, float>;

inline constexpr size_t kMaxArguments = 3;

// The export's code, from the module's library where vbcall's own are (../lib beside a
// POSIX vbcall, beside vbcall.exe) or on the loader's path; libraries stay loaded for the
// process. Throws std::runtime_error.
void* exportAddress(const Module& module, const Export& function);

// Ordinal and name of each export, in ordinal order: read from the library's own export
// table where libraries carry ordinals (Windows), else the module-definition file's.
std::vector<std::pair<int, std::string>> exportTable(const Module& module);

// Calls function as R(A...) for the kinds of the arguments given; at most kMaxArguments.
Result invoke(void* function, std::optional<VbType> result, std::span<const Argument> arguments);

}  // namespace vbcall
