#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <utility>

#include "command_line.h"
#include "host/code_page.h"
#include "usage_error.h"
#include "vdm.h"

namespace vbcall {

std::vector<std::string> commandLineArguments(int argc, ArgumentChar** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(vdm::utf8FromWide(argv[i]));
    return arguments;
}

std::string libraryText(const std::string& argument) {
    // With UTF-8 as the ANSI code page an argument is in it already, byte for byte as given.
    if (GetACP() == CP_UTF8) return argument;
    if (auto text = vdm::ansiFromWide(vdm::wideFromUtf8(argument))) return *std::move(text);
    throw UsageError("'" + argument + "' has characters outside the ANSI code page (" +
                     std::to_string(GetACP()) + ")");
}

bool mapDrive(char letter, const std::string& folder) {
    return VdmMapDriveW(letter, vdm::wideFromUtf8(folder).c_str()) != 0;
}

void readInputAsBytes() {
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace vbcall
