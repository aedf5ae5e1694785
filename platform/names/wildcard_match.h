// Matching names against search patterns.
#pragma once

#include "names/fcb_name.h"

namespace vdm::dos {

// A name against a pattern of the same form: ? matches any character, the padding included.
bool wildcardMatch(const FcbName& pattern, const FcbName& name);

}  // namespace vdm::dos
