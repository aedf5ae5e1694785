// Strings owned by LISTLIB while it sorts, and their moves to and from host string elements.
#pragma once

#include <cstdint>

#include "vbhost.h"

namespace listlib {

// A byte run of 0 to 32750 bytes; the empty string holds no storage. The working copy of
// a string sort holds these, so the sort moves references and never text.
struct LibraryString {
    char* text = nullptr;
    uint16_t length = 0;
};

constexpr uint16_t kLibraryStringMax = 32750;

enum class LoadResult { Loaded, TooLong, NoMemory };

// Reads a host string element into a new library string; a null text reads as empty.
LoadResult LOADHOSTSTRING(const VbHostServices& host, void* element, LibraryString& out);

// Resizes the host string element and writes the bytes in. An element whose resize does not
// take or whose text address is null is left as the host has it: nothing is written past
// what the host holds.
void STOREHOSTSTRING(const VbHostServices& host, void* element, const LibraryString& s);

void releaseLibraryString(LibraryString& s);

}  // namespace listlib
