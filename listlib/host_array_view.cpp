#include "host_array_view.h"

#include "floating_point_state.h"

namespace listlib {

Outcome viewHostArray(VbArrayRef ref, [[maybe_unused]] VbElementType type, HostArrayView& view) {
    view = {};
    const VbHostServices* host = VbGetHostServices();
#ifdef _WIN32
    if (!host) {
        setFloatingPointState();
        VbArrayBlock block;
        const auto outcome = Outcome(VbSafeArrayBlock(ref, type, &block));
        if (outcome != Outcome::Done) return outcome;
        view.count = block.count;
        view.elements = static_cast<char*>(block.elements);
        view.stride = block.size;
        view.text = block.text;
        return Outcome::Done;
    }
#endif
    if (!host || !host->HOSTARRAYBOUNDS || !host->HOSTARRAYELEMENT) return Outcome::WrongArray;
    setFloatingPointState();
    // The first index comes from the low half of one answer, the last from the high half
    // of a second one: two requests, each answer's other half unused.
    view.host = host;
    view.ref = ref;
    view.first = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1)));
    const auto last = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1) >> 16));
    view.count = view.first > last ? 0 : size_t(last - view.first + 1);
    return Outcome::Done;
}

}  // namespace listlib
