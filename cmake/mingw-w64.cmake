# What both Windows toolchains share: Debian's MinGW-w64 compilers of the posix threading
# model (the one that has std::thread and std::shared_mutex) for VB_MINGW_TRIPLE, and Wine
# to run the tests when it is installed.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VB_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${VB_MINGW_TRIPLE}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${VB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VB_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(VB_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VB_WINE})
endif()
