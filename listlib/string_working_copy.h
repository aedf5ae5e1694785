// The steps of a string sort: each element's string loaded into one arena as a record (its
// next 8 bytes as its key, string_sort.h), the records sorted, the result put back. One block
// holds the records and, behind them, as much scratch room.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "host_array_view.h"
#include "library_string.h"
#include "outcome.h"
#include "presorted.h"
#include "string_sort.h"

namespace listlib {

// load(position, arena, record) fills the record of the element at position (its offset and
// length) and says how it went; the first failure leaves the array as it is. putBack(records,
// scratch, arena bytes) puts the sorted records into the array.
template <class Load, class PutBack>
Outcome sortStringWorkingCopy(size_t n, size_t bytesPerString, Load load, PutBack putBack) {
    if (n > SIZE_MAX / 2 / sizeof(StringRecord)) return Outcome::kNoMemory;
    std::unique_ptr<StringRecord[]> records(new (std::nothrow) StringRecord[2 * n]);
    if (!records) return Outcome::kNoMemory;
    StringArena arena(n < SIZE_MAX / bytesPerString ? n * bytesPerString : SIZE_MAX);
    for (size_t p = 0; p < n; ++p)
        if (Outcome outcome = load(p, arena, records[p]); outcome != Outcome::kDone) return outcome;
    // The keys in a pass of their own: read right after the copy that wrote them, each would
    // wait for that copy's stores.
    const char* text = arena.at(0);
    for (size_t i = 0; i < n; ++i) {
        StringRecord& r = records[i];
        r.key = chunkOf(text + r.offset, r.length, 0);
    }
    // Reversing cannot be seen: records that compare equal hold the same bytes, or (in Visual
    // Basic's order) are put in the order of their bytes on the way back.
    auto less = [text](const StringRecord& a, const StringRecord& b) {
        return stringLess(a, b, text);
    };
    switch (presorted(records.get(), n, less)) {
        case Presorted::kAscending:
            break;
        case Presorted::kDescending:
            std::reverse(records.get(), records.get() + n);
            break;
        case Presorted::kNo:
            sortStringRecords(records.get(), records.get() + n, n, text);
    }
    return putBack(records.get(), records.get() + n, text);
}

#ifdef _WIN32
// SORTSTRING over Visual Basic's own array: the order of Visual Basic's binary comparison.
Outcome sortVisualBasicStrings(const BlockArray& array);
#endif

}  // namespace listlib
