#include "outcome.h"

#ifdef _WIN32
#include <windows.h>

namespace listlib {

static_assert(DWORD(Outcome::Done) == ERROR_SUCCESS);
static_assert(DWORD(Outcome::NoMemory) == ERROR_NOT_ENOUGH_MEMORY);
static_assert(DWORD(Outcome::WriteFault) == ERROR_WRITE_FAULT);
static_assert(DWORD(Outcome::ReadFault) == ERROR_READ_FAULT);
static_assert(DWORD(Outcome::WrongArray) == ERROR_INVALID_PARAMETER);
static_assert(DWORD(Outcome::StringTooLong) == ERROR_BUFFER_OVERFLOW);
static_assert(DWORD(Outcome::ServiceThrew) == ERROR_EXCEPTION_IN_SERVICE);
static_assert(DWORD(Outcome::NoTranslation) == ERROR_NO_UNICODE_TRANSLATION);

void report(Outcome outcome) {
    SetLastError(DWORD(outcome));
}

}  // namespace listlib
#else
namespace listlib {

void report(Outcome) {}

}  // namespace listlib
#endif
