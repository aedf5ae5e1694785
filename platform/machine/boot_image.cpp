#include "machine/memory.h"

namespace vdm {

void writeBootImage(Memory&) {}

}  // namespace vdm
