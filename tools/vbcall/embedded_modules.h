#pragma once

#include <vector>

namespace vbcall {

struct EmbeddedModule {
    const char* name;  // LISTLIB
    const char* def;   // the module-definition file's text
    const char* bas;   // the declaration file's text
};

const std::vector<EmbeddedModule>& embeddedModules();

}  // namespace vbcall
