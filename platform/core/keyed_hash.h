// A hash of bytes keyed by a secret the process draws when it first hashes: names cannot be
// chosen to collide by anyone who does not know the key (SipHash-1-3).
#pragma once

#include <cstdint>
#include <string_view>

namespace vdm {

uint64_t keyedHash(std::string_view bytes);

}  // namespace vdm
