// The DOS's test programs start with the process's current folder at C:\, as a program
// started from a shortcut on C: does: on Windows the DOS's current drive is the process's
// own, and their tables expect C: to be it.
#include <windows.h>

namespace {

[[maybe_unused]] const bool kOnDriveC = SetCurrentDirectoryW(L"C:\\") != 0;

}  // namespace
