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

void STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s) {
    // Hosts answer 0 (as the old runtime did) or the new length; any other answer is a
    // resize that did not happen, and the bytes would land past the host's string.
    const uint16_t answer = host.HOSTSTRINGRESIZE(element, s.length);
    if (s.length == 0 || (answer != 0 && answer != s.length)) return;
    char* text = host.HOSTSTRINGTEXT(element);
    if (text) std::memcpy(text, s.text, s.length);
}

void releaseLibraryString(LibraryString& s) {
    delete[] s.text;
    s = {};
}

}  // namespace listlib
