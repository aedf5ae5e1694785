/*
 * Hands argument text and folder names on as the bytes given, without conversion.
 */
#include "command_line.h"
#include "vdm.h"

namespace vbcall {

std::vector<std::string> commandLineArguments(int argc, ArgumentChar** argv) {
    // Needs argc of at least 1; at 0 the range would run backwards.
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string libraryText(const std::string& argument) {
    return argument;
}

bool mapDrive(char letter, const std::string& folder) {
    return VdmMapDrive(letter, folder.c_str()) != 0;
}

// POSIX streams have no text mode to switch off.
void readInputAsBytes() {}

}  // namespace vbcall
