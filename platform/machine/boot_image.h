// What a PC holds in memory once its BIOS has booted.
#pragma once

#include "machine/memory.h"

namespace vdm {

// Lays the boot image down; run at every reset, after the memory is cleared.
void writeBootImage(Memory& memory);

}  // namespace vdm
