#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "command_line.h"
#include "usage_error.h"
#include "vdm.h"

namespace vbcall {
namespace {

// A malformed sequence or a lone surrogate becomes U+FFFD.
std::string utf8Of(const std::wstring& wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

std::wstring wideOf(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, ArgumentChar** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8Of(argv[i]));
    return arguments;
}

std::string libraryText(const std::string& argument) {
    const UINT page = GetACP();
    if (page == CP_UTF8) return argument;
    const std::wstring wide = wideOf(argument);
    const int size = static_cast<int>(wide.size());
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, nullptr, &lost);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), size, text.data(), length, nullptr,
                        &lost);
    if (lost || (length == 0 && size != 0))
        throw UsageError("'" + argument + "' has characters outside the ANSI code page (" +
                         std::to_string(page) + ")");
    return text;
}

bool mapDrive(char letter, const std::string& folder) {
    return VdmMapDriveW(letter, wideOf(folder).c_str()) != 0;
}

void readInputAsBytes() {
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace vbcall
