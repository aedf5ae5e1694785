// What an export did, as the Windows error code it leaves as the calling thread's last error
// (a Visual Basic program reads it as Err.LastDllError): 0 when it did its work, otherwise
// why it left the array as it is, or left an element as the host has it.
// The one list of these codes: the listlib_last_errors test holds the README's table,
// packaging/README.txt and listlib.bas's comment to it.
#pragma once

#include <cstdint>

#include "vbguard.h"

namespace listlib {

enum class Outcome : uint32_t {
    kDone = 0,              // ERROR_SUCCESS
    kNoMemory = 8,          // ERROR_NOT_ENOUGH_MEMORY: the array is as it was
    kWriteFault = 29,       // ERROR_WRITE_FAULT: the host did not take an element back (no
                            // address, no text, a resize that did not take); it is as it was
    kReadFault = 30,        // ERROR_READ_FAULT: the host gave an element no address; a sort
                            // left the array, a sum left the element out
    kWrongArray = 87,       // ERROR_INVALID_PARAMETER: no array of the export's kind and shape
    kStringTooLong = 111,   // ERROR_BUFFER_OVERFLOW: a string over 32750 bytes; the array is
                            // as it was
    kServiceThrew = 1064,   // ERROR_EXCEPTION_IN_SERVICE: a host's service threw; the export
                            // ended where it was
    kNoTranslation = 1113,  // ERROR_NO_UNICODE_TRANSLATION: text the ANSI code page cannot
                            // read; the array is as it was
};

// On Windows the outcome becomes the calling thread's last error; elsewhere it goes nowhere.
// Called last in an export, after everything it allocated is released.
void report(Outcome outcome);

// Runs an export's body, which answers what it did, and reports that. No exception leaves:
// a body that throws (only a host's service can make it) ends where it was.
template <class Body>
void guardedExport(Body&& body) {
    report(vb::guarded(Outcome::kServiceThrew, static_cast<Body&&>(body)));
}

}  // namespace listlib
