/*
 * Appends each char of the name, passed through upperAscii, after what key already holds.
 */
#include "core/ascii.h"
#include "host/host_facts.h"

namespace vdm {

void hostNameKey(std::string_view name, std::string& key) {
    for (const char c : name) key += upperAscii(c);
}

}  // namespace vdm
