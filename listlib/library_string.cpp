#include "library_string.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace listlib {

bool StringArena::grow(uint16_t length) {
    size_t capacity = std::max({capacity_ * 2, used_ + length, first_guess_});
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[capacity]);
    if (!bytes) return false;
    if (used_) std::memcpy(bytes.get(), bytes_.get(), used_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
    return true;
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

}  // namespace listlib
