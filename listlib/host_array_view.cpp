#include "host_array_view.h"

#include "floating_point_state.h"

namespace listlib {

Outcome viewHostArray(VbArrayRef ref, [[maybe_unused]] VbElementType type, HostArrayView& view) {
    const VbHostServices* host = VbGetHostServices();
#ifdef _WIN32
    if (!host) {
        setFloatingPointState();
        VbArrayBlock block;
        const auto outcome = Outcome(VbSafeArrayBlock(ref, type, &block));
        if (outcome != Outcome::kDone) return outcome;
        view = BlockArray{static_cast<char*>(block.elements), block.size, block.count, block.text};
        return Outcome::kDone;
    }
#endif
    if (!host || !host->HOSTARRAYBOUNDS || !host->HOSTARRAYELEMENT) return Outcome::kWrongArray;
    setFloatingPointState();
    // The first index comes from the low half of one answer, the last from the high half
    // of a second one: two requests, each answer's other half unused.
    const auto first = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1)));
    const auto last = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1) >> 16));
    view = TableArray{host, ref, first, first > last ? 0 : size_t(last - first + 1)};
    return Outcome::kDone;
}

}  // namespace listlib
