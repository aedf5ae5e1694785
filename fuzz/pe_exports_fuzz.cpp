// The PE header reader that chooses a VDM.DLL: any bytes as a file. It reads nothing outside
// them (the sanitizers see to that), and every name it gives lies within them, ended by a NUL
// there, and holds none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "pe_exports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto exports = vdm::import::peExports(data, size);
    if (!exports) return 0;
    const auto* first = reinterpret_cast<const char*>(data);
    for (std::string_view name : exports->names) {
        require(name.data() >= first && size_t(name.data() - first) + name.size() < size,
                "a name and its NUL within the file");
        require(name.data()[name.size()] == '\0' && name.find('\0') == std::string_view::npos,
                "a name ended by its NUL: " + std::string(name));
    }
    return 0;
}
