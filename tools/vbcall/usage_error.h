// Bad input found before anything was called. vbcall ends with status 2 for it, as for every
// call it could not make.
#pragma once

#include <stdexcept>

namespace vbcall {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vbcall
