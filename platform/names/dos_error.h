// The error codes DOS answers, shared by its requests and its model of names and drives.
#pragma once

#include <cstdint>

namespace vdm::dos {

// The codes DOS leaves in AX with the carry flag set; kNoError where a step of a request
// went well.
enum Error : uint16_t {
    kNoError = 0x00,
    kInvalidFunction = 0x01,
    kFileNotFound = 0x02,  // also a malformed name
    kPathNotFound = 0x03,
    kInsufficientMemory = 0x08,  // no memory for the request's own work
    kInvalidDrive = 0x0F,
    kNoMoreFiles = 0x12,
    kFailedCriticalError = 0x53,  // the critical-error handler answered fail
};

}  // namespace vdm::dos
