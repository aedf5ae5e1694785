// Strings owned by LISTLIB while it sorts, and their moves to and from host string elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "vbhost.h"

namespace listlib {

// A byte run of 0 to 32750 bytes, held in a sort's string arena.
struct LibraryString {
    const char* text = nullptr;
    uint16_t length = 0;
};

constexpr uint16_t kLibraryStringMax = 32750;

// The bytes of every library string of one sort, in one block that grows by doubling from
// a first guess. A string is kept as its offset, which growing does not change. Every byte
// is released with the arena.
class StringArena {
  public:
    explicit StringArena(size_t first_guess) : first_guess_(first_guess) {}
    // Copies length (> 0) bytes in; false when no memory could be had (nothing is lost then).
    bool append(const char* text, uint16_t length, uint32_t& offset) {
        if (capacity_ - used_ < length && !grow(length)) return false;
        offset = uint32_t(used_);
        std::memcpy(bytes_.get() + used_, text, length);
        used_ += length;
        return true;
    }
    const char* at(uint32_t offset) const { return bytes_.get() + offset; }

  private:
    bool grow(uint16_t length);
    std::unique_ptr<char[]> bytes_;
    size_t used_ = 0, capacity_ = 0, first_guess_;
};

enum class LoadResult { Loaded, TooLong, NoMemory };

// Reads a host string element into the arena as a new library string at offset, length
// bytes long; a null text reads as the empty string. Inline, since it runs between two host
// calls for every element.
inline LoadResult LOADHOSTSTRING(const VbHostServices& host, void* element, StringArena& arena,
                                 uint32_t& offset, uint16_t& length) {
    uint16_t host_length = 0;
    const char* text = host.HOSTSTRINGREAD(element, &host_length);
    offset = 0;
    length = 0;
    if (!text || host_length == 0) return LoadResult::Loaded;
    if (host_length > kLibraryStringMax) return LoadResult::TooLong;
    if (!arena.append(text, host_length, offset)) return LoadResult::NoMemory;
    length = host_length;
    return LoadResult::Loaded;
}

// Resizes the host string element and writes the bytes in. An element whose resize does not
// take or whose text address is null is left as the host has it: nothing is written past
// what the host holds.
void STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s);

}  // namespace listlib
