# vb_system_sources(<list>)
#
# What the host system does differently lives in files named for it: one ending _windows.cpp
# is built on Windows alone, one ending _posix.cpp everywhere else. Drops the other system's
# files from the list <list>.
function(vb_system_sources list)
    if(WIN32)
        list(FILTER ${list} EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER ${list} EXCLUDE REGEX "_windows\\.cpp$")
    endif()
    set(${list} ${${list}} PARENT_SCOPE)
endfunction()
