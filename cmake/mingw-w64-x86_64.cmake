# Cross-builds the libraries as 64-bit Windows DLLs with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix, the threading model that has std::thread and std::shared_mutex).
# Tests run under Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VB_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VB_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(VB_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VB_WINE})
endif()
