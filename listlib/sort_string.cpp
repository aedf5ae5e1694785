#include <memory>
#include <new>

#include "adaptive_sort.h"
#include "host_array.h"
#include "library_string.h"
#include "listlib.h"
#include "ordering.h"

using namespace listlib;

void SORTSTRING(VbArrayRef a) {
    auto array = openHostArray(a, VB_ELEMENT_STRING);
    if (!array || array->size() == 0) return;
    const VbHostServices& host = array->host;
    if (!host.HOSTSTRINGREAD || !host.HOSTSTRINGRESIZE || !host.HOSTSTRINGTEXT) return;
    size_t n = array->size();
    std::unique_ptr<LibraryString[]> copy(new (std::nothrow) LibraryString[n]);
    if (!copy) return;
    // A missing element, a string too long for a library string or no memory for one: the
    // array is left as it is, since carrying on would lose bytes.
    bool loaded = array->walk([&](size_t position, void* element) {
        return element && LOADHOSTSTRING(host, element, copy[position]) == LoadResult::Loaded;
    });
    if (loaded) {
        adaptiveSort(copy.get(), n, StringGreater{});
        // The working strings go back as they are: a copy per element would add nothing the
        // host can see, and could fail halfway through the array.
        array->walk([&](size_t position, void* element) {
            if (element) STOREHOSTSTRING(host, element, copy[position]);
            return true;
        });
    }
    for (size_t i = 0; i < n; ++i) releaseLibraryString(copy[i]);
}
