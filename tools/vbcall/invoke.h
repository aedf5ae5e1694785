// Loading a library by module name and calling one of its exports with arguments of the
// host's types, as a Visual Basic Declare statement would pass them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "module_info.h"

namespace vbcall {

// INTEGER, SINGLE, STRING by value, host array reference.
using Argument = std::variant<int16_t, float, const char*, uint32_t>;
// Sub, INTEGER, LONG, SINGLE.
using Result = std::variant<std::monostate, int16_t, int32_t, float>;

inline constexpr size_t kMaxArguments = 3;

// The export's code, from the module's shared library beside vbcall (../lib) or on the
// loader's path; libraries stay loaded for the process. Throws std::runtime_error.
void* exportAddress(const Module& module, const Export& function);

// Calls function as R(A...) for the kinds of the arguments given; at most kMaxArguments.
Result invoke(void* function, std::optional<VbType> result, std::span<const Argument> arguments);

}  // namespace vbcall
