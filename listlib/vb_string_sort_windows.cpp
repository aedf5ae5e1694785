// SORTSTRING over Visual Basic's own String array, in the order of Visual Basic's binary
// comparison (StrComp with vbBinaryCompare, <): by the UTF-16 code units of each string's
// text, which the program handed over as bytes of the process's ANSI code page. Each string
// goes into the arena as its code units, high byte first, so that the byte order of the sort
// is the order of the code units; texts that are equal as code units (where the code page
// reads different bytes as the same text) keep the order of their bytes. The sorted array is
// put back by moving the BSTRs themselves into their new places: nothing is allocated on the
// way back, so nothing can fail there, and every failure before it leaves the array as it was.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "adaptive_sort.h"
#include "string_working_copy.h"

namespace listlib {
namespace {

// The arena's first size a string: its position, then its code units for about 16 bytes.
constexpr size_t kExpectedStringBytes = 4 + 2 * 16;

// The UTF-16 code units of length bytes of ANSI text, into units (room for length of them);
// -1 when the code page cannot read them: a byte it leaves undefined, a lead byte without its
// trail byte or with one it cannot follow. Bytes below 80h are the same characters in every
// ANSI code page, so a text of those alone needs no conversion.
int codeUnits(const char* text, size_t length, WCHAR* units) {
    size_t ascii = 0;
    while (ascii < length && uint8_t(text[ascii]) < 0x80) ++ascii;
    if (ascii == length) {
        for (size_t i = 0; i < length; ++i) units[i] = WCHAR(uint8_t(text[i]));
        return int(length);
    }
    const int count =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, int(length), units, int(length));
    return count > 0 ? count : -1;
}

// Each string in the arena: its position in the array (4 bytes), then its code units as
// bytes, high byte first. Every offset is even, so the units can be written in place.
uint32_t positionOf(const StringRecord& r, const char* arena) {
    uint32_t position;
    std::memcpy(&position, arena + r.offset - 4, 4);
    return position;
}

bool sameText(const StringRecord& a, const StringRecord& b, const char* arena) {
    return a.length == b.length && std::memcmp(arena + a.offset, arena + b.offset, a.length) == 0;
}

}  // namespace

Outcome sortVisualBasicStrings(const BlockArray& array) {
    // A SAFEARRAY's element count is 32 bits, so a position fits the arena's 4 bytes; the
    // scratch room of the records holds the BSTRs on their way back.
    static_assert(sizeof(StringRecord) >= sizeof(void*));
    auto load = [&](size_t position, StringArena& arena, StringRecord& r) {
        size_t length = 0;
        const char* text = array.text(array.element(position), &length);
        if (!text) length = 0;
        if (length > kLibraryStringMax) return Outcome::kStringTooLong;
        uint32_t offset = 0;
        char* place = arena.room(4 + 2 * length, offset);
        if (!place) return Outcome::kNoMemory;
        const auto at = uint32_t(position);
        std::memcpy(place, &at, 4);
        auto* units = reinterpret_cast<WCHAR*>(place + 4);
        const int count = codeUnits(text, length, units);
        if (count < 0) return Outcome::kNoTranslation;
        for (int i = 0; i < count; ++i) {
            const auto unit = uint16_t(units[i]);
            place[4 + 2 * i] = char(unit >> 8);
            place[4 + 2 * i + 1] = char(unit & 0xFF);
        }
        arena.take(4 + 2 * size_t(count));
        r.offset = offset + 4;
        r.length = uint16_t(2 * count);
        return Outcome::kDone;
    };
    auto putBack = [&](StringRecord* records, StringRecord* scratch, const char* arena) {
        const size_t n = array.count;
        // Equal texts in the order of their bytes, then their lengths.
        auto bytesGreater = [&](const StringRecord& a, const StringRecord& b) {
            size_t lengthA = 0, lengthB = 0;
            const char* x = array.text(array.element(positionOf(a, arena)), &lengthA);
            const char* y = array.text(array.element(positionOf(b, arena)), &lengthB);
            const int order = std::memcmp(x, y, std::min(lengthA, lengthB));
            return order != 0 ? order > 0 : lengthA > lengthB;
        };
        for (size_t run = 0; run < n;) {
            size_t end = run + 1;
            while (end < n && sameText(records[run], records[end], arena)) ++end;
            if (end - run > 1 && records[run].length > 0)
                adaptiveSort(records + run, end - run, bytesGreater);
            run = end;
        }
        char* moved = reinterpret_cast<char*>(scratch);
        for (size_t i = 0; i < n; ++i)
            std::memcpy(moved + i * array.stride, array.element(positionOf(records[i], arena)),
                        array.stride);
        std::memcpy(array.elements, moved, n * array.stride);
        return Outcome::kDone;
    };
    return sortStringWorkingCopy(array.count, kExpectedStringBytes, load, putBack);
}

}  // namespace listlib
