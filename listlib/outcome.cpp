/*
 * Leaves an export's outcome as the calling thread's last error on Windows and discards it
 * elsewhere.
 */
#include "outcome.h"

#ifdef _WIN32
#include <windows.h>

namespace listlib {

// The cast in report translates nothing, so an enumerator that differs from its system code has to
// stop the build.
static_assert(DWORD(Outcome::kDone) == ERROR_SUCCESS);
static_assert(DWORD(Outcome::kNoMemory) == ERROR_NOT_ENOUGH_MEMORY);
static_assert(DWORD(Outcome::kWriteFault) == ERROR_WRITE_FAULT);
static_assert(DWORD(Outcome::kReadFault) == ERROR_READ_FAULT);
static_assert(DWORD(Outcome::kWrongArray) == ERROR_INVALID_PARAMETER);
static_assert(DWORD(Outcome::kStringTooLong) == ERROR_BUFFER_OVERFLOW);
static_assert(DWORD(Outcome::kServiceThrew) == ERROR_EXCEPTION_IN_SERVICE);
static_assert(DWORD(Outcome::kNoTranslation) == ERROR_NO_UNICODE_TRANSLATION);

void report(Outcome outcome) {
    // Success is stored too: kDone writes 0 over an error left by an earlier call.
    SetLastError(DWORD(outcome));
}

}  // namespace listlib
#else
namespace listlib {

void report(Outcome) {}

}  // namespace listlib
#endif
