// Bad input found before anything was called: vbcall's exit status 2.
#pragma once

#include <stdexcept>

namespace vbcall {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vbcall
