// What the host system hands vbcall, told apart by system: its arguments and its standard
// input. command_line_posix.cpp and command_line_windows.cpp hold the two answers.
#pragma once

#include <string>
#include <vector>

namespace vbcall {

// What main receives: on Windows wmain's UTF-16 arguments, which the ANSI ones are a lossy
// conversion of (best-fit letters, and '?' for what the code page lacks).
#ifdef _WIN32
using ArgumentChar = wchar_t;
#else
using ArgumentChar = char;
#endif

// The arguments after the program's name: on POSIX the bytes given; on Windows as UTF-8.
std::vector<std::string> commandLineArguments(int argc, ArgumentChar** argv);

// An argument as a library takes a String or a name: unchanged on POSIX; on Windows in the
// ANSI code page, where one that does not fit is refused (UsageError) rather than given a
// look-alike or a '?', which a DOS search would take for a wildcard.
std::string libraryText(const std::string& argument);

// Maps a drive letter to a folder named by an argument (the command line's own text, which
// on Windows holds what the ANSI code page cannot); false when the platform refuses it.
bool mapDrive(char letter, const std::string& folder);

// Standard input read byte for byte: on Windows no byte 1Ah ends it early.
void readInputAsBytes();

}  // namespace vbcall
