#include "command_line.h"

namespace vbcall {

std::vector<std::string> commandLineArguments(int argc, ArgumentChar** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string libraryText(const std::string& argument) {
    return argument;
}

void readInputAsBytes() {}

}  // namespace vbcall
