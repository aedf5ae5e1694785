// One call as vbcall's command line or one line of its standard input gives it: convert the
// arguments from the declared types, call, print the result.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module_info.h"
#include "reference_host.h"
#include "usage_error.h"

namespace vbcall {

struct CallOptions {
    int16_t first = 0;  // first index of an array argument
};

// Throws UsageError, before anything is called, for an argument holding a NUL byte, an unknown
// export, a wrong argument count or a malformed argument.
void runCall(const Module& module, std::string_view function, std::span<const std::string> args,
             const CallOptions& options, vbhost::ReferenceHost& host, std::ostream& out);

// Splits a line of standard input into words, in place of what words held (its room is
// kept for the next line); "..." keeps spaces and "" is the empty string.
void splitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace vbcall
