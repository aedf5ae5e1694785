// Programs beside the test's own that a test runs as processes of their own, through popen.
#pragma once

#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#define popen _popen
#define pclose _pclose
#endif

inline std::filesystem::path thisProgram() {
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}
