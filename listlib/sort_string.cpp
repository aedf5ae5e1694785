#include "host_array_view.h"
#include "library_string.h"
#include "listlib.h"
#include "outcome.h"
#include "string_working_copy.h"

using namespace listlib;

namespace {

// The arena's first size: room for strings of this many bytes on average.
constexpr size_t kExpectedStringBytes = 16;

// Through the host's table: its string services load and store each element.
Outcome sortTableStrings(const TableArray& array) {
    const VbHostServices& host = *array.host;
    if (!host.HOSTSTRINGREAD || !host.HOSTSTRINGRESIZE || !host.HOSTSTRINGTEXT)
        return Outcome::kWrongArray;
    // A missing element, a string too long for a library string or no memory for one: the
    // array is left as it is, since carrying on would lose bytes.
    auto load = [&](size_t position, StringArena& arena, StringRecord& r) {
        void* element = array.element(position);
        return element ? LOADHOSTSTRING(host, element, arena, r.offset, r.length)
                       : Outcome::kReadFault;
    };
    // The working strings go back as they are: a copy per element would add nothing the
    // host can see, and could fail halfway through the array.
    auto putBack = [&](const StringRecord* records, StringRecord*, const char* text) {
        Outcome outcome = Outcome::kDone;
        array.walk([&](size_t position, void* element) {
            const StringRecord& r = records[position];
            if (!element || !STOREHOSTSTRING(host, element, {text + r.offset, r.length}))
                outcome = Outcome::kWriteFault;
            return true;
        });
        return outcome;
    };
    return sortStringWorkingCopy(array.count, kExpectedStringBytes, load, putBack);
}

struct SortStrings {
    Outcome operator()(const TableArray& array) const {
        return array.count == 0 ? Outcome::kDone : sortTableStrings(array);
    }
#ifdef _WIN32
    Outcome operator()(const BlockArray& array) const {
        return array.count == 0 ? Outcome::kDone : sortVisualBasicStrings(array);
    }
#endif
};

}  // namespace

void SORTSTRING(VbArrayRef a) {
    guardedExport([&] { return withHostArray(a, VB_ELEMENT_STRING, SortStrings{}); });
}
