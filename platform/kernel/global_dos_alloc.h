// The blocks of conventional memory that GLOBALDOSALLOC hands out.
#pragma once

namespace vdm {

// Every block released (its selector orphaned), the failure switch off, no request counted.
void releaseDosBlocks();

}  // namespace vdm
