#include "library_string.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace listlib {

bool StringArena::grow(size_t most) {
    constexpr size_t kMost = UINT32_MAX;  // what a 32-bit offset reaches
    if (most > kMost - used_) return false;
    size_t capacity = std::min(std::max({capacity_ * 2, used_ + most, firstGuess_}), kMost);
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

bool STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s) {
    // The resize's answer is the host's own value and says nothing: hosts answer a status, a
    // constant, or the length asked before they try. The string's length is read back, and
    // the bytes go in only when it is the new one: never past the host's string.
    host.HOSTSTRINGRESIZE(element, s.length);
    if (s.length == 0) return true;
    if (hostLength(host, element) != s.length) return false;
    char* text = host.HOSTSTRINGTEXT(element);
    if (!text) return false;
    std::memcpy(text, s.text, s.length);
    return true;
}

}  // namespace listlib
