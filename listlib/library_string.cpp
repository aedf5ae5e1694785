#include "library_string.h"

#include <cstring>
#include <new>

namespace listlib {

LoadResult LOADHOSTSTRING(const VbHostServices& host, void* element, LibraryString& out) {
    uint16_t length = 0;
    const char* text = host.HOSTSTRINGREAD(element, &length);
    out = {};
    if (!text || length == 0) return LoadResult::Loaded;
    if (length > kLibraryStringMax) return LoadResult::TooLong;
    out.text = new (std::nothrow) char[length];
    if (!out.text) return LoadResult::NoMemory;
    std::memcpy(out.text, text, length);
    out.length = length;
    return LoadResult::Loaded;
}

namespace {

uint16_t hostLength(const VbHostServices& host, void* element) {
    uint16_t length = 0;
    return host.HOSTSTRINGREAD(element, &length) ? length : 0;
}

}  // namespace

void STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s) {
    // An answer equal to the new length is taken as the resize having happened. Hosts are
    // free to answer anything else (0, a status, a constant), so then the string's length is
    // read back, and the bytes go in only when it is the new one: never past the host's string.
    const uint16_t answer = host.HOSTSTRINGRESIZE(element, s.length);
    if (s.length == 0) return;
    if (answer != s.length && hostLength(host, element) != s.length) return;
    char* text = host.HOSTSTRINGTEXT(element);
    if (text) std::memcpy(text, s.text, s.length);
}

void releaseLibraryString(LibraryString& s) {
    delete[] s.text;
    s = {};
}

}  // namespace listlib
