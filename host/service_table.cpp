// The five services as plain C functions. Each finds the host published on the calling
// thread and answers only for what that host owns: anything else gets no address.
#include <utility>

#include "host_state.h"
#include "vbguard.h"

namespace vbhost::detail {
namespace {

// The bounds answer of an array with no elements: first index 0, last index -1.
constexpr uint32_t kEmptyBounds = 0xFFFF0000;

// The reference host is linked into the program itself, so its thread-local pointer can be
// reached without a call into the dynamic loader: a service call costs about what an
// element copy does.
[[gnu::tls_model("initial-exec")]] thread_local HostState* published = nullptr;

HostState* publishedState() {
    return published;
}

uint32_t HOSTARRAYBOUNDS(VbArrayRef array, int16_t dimension) {
    HostState* host = publishedState();
    if (!host) return kEmptyBounds;
    ++host->counts.bounds;
    const StoredArray* a = host->find(array);
    if (!a || dimension != 1) return kEmptyBounds;
    return uint32_t(uint16_t(a->first)) | uint32_t(uint16_t(a->last)) << 16;
}

void* HOSTARRAYELEMENT(VbArrayRef array, int16_t count, const int16_t* indices) {
    HostState* host = publishedState();
    if (!host) return nullptr;
    ++host->counts.element;
    StoredArray* a = host->find(array);
    if (!a || count != 1 || !indices || !a->holds(*indices)) return nullptr;
    FaultSwitches& faults = host->faults;
    if (faults.nullElementIndex == *indices &&
        ++faults.nullElementRequestsSeen >= faults.nullElementFromRequest)
        return nullptr;
    return a->element(*indices);
}

const char* HOSTSTRINGREAD(void* element, uint16_t* length) {
    HostState* host = publishedState();
    if (!host) return nullptr;
    ++host->counts.read;
    StringSlot* slot = host->findSlot(element);
    if (!slot || !*slot || !length || host->faults.nullText) return nullptr;
    *length = uint16_t((*slot)->size());
    return (*slot)->data();
}

// Without memory for the new length the string stays as it was, and the answer is its length.
uint16_t resize(HostState& host, StringSlot& slot, uint16_t length) {
    if (!host.faults.resizeKeepsLength) {
        if (slot) {
            slot->resize(length);
        } else {
            slot.emplace(length, '\0');
        }
    }
    const uint16_t afterwards = slot ? uint16_t(slot->size()) : 0;
    return host.faults.resizeAnswer ? host.faults.resizeAnswer(length, afterwards) : afterwards;
}

uint16_t HOSTSTRINGRESIZE(void* element, uint16_t length) {
    HostState* host = publishedState();
    if (!host) return 0;
    ++host->counts.resize;
    StringSlot* slot = host->findSlot(element);
    if (!slot) return 0;
    return vb::guarded([&] { return *slot ? uint16_t((*slot)->size()) : uint16_t{0}; },
                       [&] { return resize(*host, *slot, length); });
}

char* HOSTSTRINGTEXT(void* element) {
    HostState* host = publishedState();
    if (!host) return nullptr;
    ++host->counts.text;
    StringSlot* slot = host->findSlot(element);
    if (!slot || !*slot || host->faults.nullText || host->faults.nullWriteText) return nullptr;
    return (*slot)->data();
}

}  // namespace

HostState* exchangePublishedState(HostState* host) {
    return std::exchange(published, host);
}

const VbHostServices kServiceTable = {HOSTARRAYBOUNDS, HOSTARRAYELEMENT, HOSTSTRINGREAD,
                                      HOSTSTRINGRESIZE, HOSTSTRINGTEXT};

}  // namespace vbhost::detail
