#include <memory>
#include <new>

#include "host_array_view.h"
#include "library_string.h"
#include "listlib.h"
#include "string_sort.h"
#include "vbguard.h"

using namespace listlib;

namespace {

// The arena's first size: room for strings of this many bytes on average.
constexpr size_t kExpectedStringBytes = 16;

void sortString(VbArrayRef a) {
    auto array = viewHostArray(a, VB_ELEMENT_STRING);
    if (!array || array->size() == 0) return;
    const VbHostServices& host = array->host;
    if (!host.HOSTSTRINGREAD || !host.HOSTSTRINGRESIZE || !host.HOSTSTRINGTEXT) return;
    size_t n = array->size();
    // The records and, behind them, the sort's scratch room: one block.
    std::unique_ptr<StringRecord[]> records(new (std::nothrow) StringRecord[2 * n]);
    if (!records) return;
    StringArena arena(n * kExpectedStringBytes);
    // A missing element, a string too long for a library string or no memory for one: the
    // array is left as it is, since carrying on would lose bytes.
    bool loaded = array->walk([&](size_t position, void* element) {
        StringRecord& r = records[position];
        return element &&
               LOADHOSTSTRING(host, element, arena, r.offset, r.length) == LoadResult::Loaded;
    });
    if (!loaded) return;
    // The keys in a pass of their own: read right after the copy that wrote them, each would
    // wait for that copy's stores.
    const char* text = arena.at(0);
    bool ascending = true;
    for (size_t i = 0; i < n; ++i) {
        StringRecord& r = records[i];
        r.key = chunkOf(text + r.offset, r.length, 0);
        if (i > 0 && ascending) ascending = !stringLess(r, records[i - 1], text);
    }
    if (!ascending) sortStringRecords(records.get(), records.get() + n, n, text);
    // The working strings go back as they are: a copy per element would add nothing the
    // host can see, and could fail halfway through the array.
    array->walk([&](size_t position, void* element) {
        const StringRecord& r = records[position];
        if (element) STOREHOSTSTRING(host, element, {arena.at(r.offset), r.length});
        return true;
    });
}

}  // namespace

void SORTSTRING(VbArrayRef a) {
    vb::guarded([&] { sortString(a); });
}
