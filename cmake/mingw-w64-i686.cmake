# Cross-builds the libraries as 32-bit Windows DLLs (Visual Basic 6, 32-bit VBA) with Debian's
# g++-mingw-w64-i686-posix: every export __stdcall under its plain name.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VB_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# SSE2 is there on every processor these DLLs run on (Windows has required it since
# Windows 8); LISTLIB's surveys use vector registers.
set(CMAKE_C_FLAGS_INIT -msse2)
set(CMAKE_CXX_FLAGS_INIT -msse2)
