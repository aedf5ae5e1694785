#include "host/host_facts.h"

namespace vdm {

void hostNameKey(std::string_view name, std::string& key) {
    for (const char c : name) key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vdm
