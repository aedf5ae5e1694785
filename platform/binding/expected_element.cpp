/*
 * Keeps one element type per thread; it stays set until that thread's next call replaces it.
 */
#include "expected_element.h"

namespace {
thread_local VbElementType expected = VbElementType(0);
}

extern "C" void VB_CALL VbExpectElementType(VbElementType type) {
    expected = type;
}

namespace vdm {

VbElementType expectedElementType() {
    return expected;
}

}  // namespace vdm
