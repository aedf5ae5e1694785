#include "floating_point_state.h"

#include <cfenv>
#include <cstdint>

#include "floating_point_control.h"

namespace listlib {

#if defined(__x86_64__) || defined(__i386__)
void setFloatingPointState() {
    vb::loadX87Control(vb::kX87Control);
    uint32_t mxcsr;
    vb::storeSseControl(mxcsr);
    vb::loadSseControl(vb::fixedSseControl(mxcsr));
}
#else
// Elsewhere exceptions are masked by default and there is no precision control.
void setFloatingPointState() {
    std::fesetround(FE_TONEAREST);
}
#endif

}  // namespace listlib
