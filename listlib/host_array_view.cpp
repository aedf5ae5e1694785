#include "host_array_view.h"

#include "floating_point_state.h"

namespace listlib {

std::optional<HostArrayView> viewHostArray(VbArrayRef ref, VbElementType type) {
    const VbHostServices* host = VbGetHostServices();
    if (!host || !host->HOSTARRAYBOUNDS || !host->HOSTARRAYELEMENT) return std::nullopt;
    VbExpectElementType(type);
    setFloatingPointState();
    // The first index comes from the low half of one answer, the last from the high half
    // of a second one: two requests, each answer's other half unused.
    auto first = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1)));
    auto last = int16_t(uint16_t(host->HOSTARRAYBOUNDS(ref, 1) >> 16));
    return HostArrayView{*host, ref, first, last};
}

}  // namespace listlib
