// A PE file's machine and the names its export directory holds, read from the file's bytes
// alone: every count, size and offset is checked against the bytes given, in 64-bit
// arithmetic, so that no file, however made, leads a read outside them. Plain C++, so that it
// builds and is fuzzed on Linux as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vdm::import {

struct PeExports {
    uint16_t machine;                     // IMAGE_FILE_MACHINE_I386 (14Ch), _AMD64 (8664h), ...
    std::vector<std::string_view> names;  // into the bytes given
};

// None when the bytes are no DLL with an export directory that lies wholly within them.
std::optional<PeExports> peExports(const uint8_t* bytes, size_t size);

}  // namespace vdm::import
