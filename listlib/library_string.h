// Strings owned by LISTLIB while it sorts, and their moves to and from host string elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "outcome.h"
#include "vbhost.h"

namespace listlib {

// A byte run of 0 to 32750 bytes, held in a sort's string arena.
struct LibraryString {
    const char* text = nullptr;
    uint16_t length = 0;
};

constexpr uint16_t kLibraryStringMax = 32750;

// The bytes of every library string of one sort, in one block that grows by doubling from
// a first guess, up to 4 GB (a string is kept as its 32-bit offset, which growing does not
// change). Every byte is released with the arena.
class StringArena {
  public:
    explicit StringArena(size_t firstGuess) : firstGuess_(firstGuess) {}
    // Room for up to most bytes at offset, to be taken with take(); null when no memory
    // could be had (nothing is lost then).
    char* room(size_t most, uint32_t& offset) {
        if (capacity_ - used_ < most && !grow(most)) return nullptr;
        offset = uint32_t(used_);
        return bytes_.get() + used_;
    }
    void take(size_t bytes) { used_ += bytes; }
    // Copies length (> 0) bytes in; false when no memory could be had.
    bool append(const char* text, uint16_t length, uint32_t& offset) {
        char* place = room(length, offset);
        if (!place) return false;
        std::memcpy(place, text, length);
        take(length);
        return true;
    }
    const char* at(uint32_t offset) const { return bytes_.get() + offset; }

  private:
    bool grow(size_t most);
    std::unique_ptr<char[]> bytes_;
    size_t used_ = 0, capacity_ = 0, firstGuess_;
};

// Reads a host string element into the arena as a new library string at offset, length
// bytes long; a null text reads as the empty string. StringTooLong or NoMemory leave the
// arena as it was. Inline, since it runs between two host calls for every element.
inline Outcome LOADHOSTSTRING(const VbHostServices& host, void* element, StringArena& arena,
                              uint32_t& offset, uint16_t& length) {
    uint16_t hostLength = 0;
    const char* text = host.HOSTSTRINGREAD(element, &hostLength);
    offset = 0;
    length = 0;
    if (!text || hostLength == 0) return Outcome::kDone;
    if (hostLength > kLibraryStringMax) return Outcome::kStringTooLong;
    if (!arena.append(text, hostLength, offset)) return Outcome::kNoMemory;
    length = hostLength;
    return Outcome::kDone;
}

// Resizes the host string element and writes the bytes in; false when the element is left as
// the host has it (a resize that did not take, or no text address): nothing is written past
// what the host holds.
bool STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s);

}  // namespace listlib
