// Programs beside the test's own that a test runs as processes of their own, through popen.
#pragma once

#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

// A pipe to or from command's standard input or output, as popen and pclose give it.
inline FILE* openPipe(const char* command, const char* mode) {
#ifdef _WIN32
    return _popen(command, mode);
#else
    return popen(command, mode);
#endif
}
inline int closePipe(FILE* pipe) {
#ifdef _WIN32
    return _pclose(pipe);
#else
    return pclose(pipe);
#endif
}

inline std::filesystem::path thisProgram() {
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}
