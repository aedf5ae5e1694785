/*
 * Compares padded names position by position, without shifting, and stops at the first mismatch.
 */
#include "names/wildcard_match.h"

namespace vdm::dos {

bool wildcardMatch(const FcbName& pattern, const FcbName& name) {
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

}  // namespace vdm::dos
