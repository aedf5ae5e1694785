// The element type the running LISTLIB export reads, as it named it on the calling thread.
#pragma once

#include "vbhost.h"

namespace vdm {

// 0 (no type) until an export names one on this thread.
VbElementType expectedElementType();

}  // namespace vdm
