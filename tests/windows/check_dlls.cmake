# cmake -DOBJDUMP=... -DMODULES="DLL|ORDINAL NAME,ORDINAL NAME...;..." -DPROGRAMS="FILE;..."
#       -P check_dlls.cmake
#
# Each DLL (the libraries and the platform) exports exactly the names of its module-definition
# file at its ordinals (as the build read them, given in MODULES), nothing by ordinal alone and no other name (on 32-bit no decorated
# NAME@N beside NAME); each DLL and program imports only the system's own DLLs and the
# platform's, so the C and C++ runtimes went in statically; none has a thread_local object
# with a destructor (MinGW frees such an object before its destructor runs).
cmake_minimum_required(VERSION 3.25)
set(allowed KERNEL32.DLL NTDLL.DLL MSVCRT.DLL OLEAUT32.DLL VDM.DLL)
set(failures "")

function(dump file out)
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} -p ${file} failed")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(check_imports file text)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${text}")
    foreach(line IN LISTS imports)
        string(REGEX REPLACE "DLL Name: " "" name "${line}")
        string(TOUPPER "${name}" upper)
        if(NOT upper IN_LIST allowed AND NOT upper MATCHES "^(CALCLIB|DRIVELIB|LISTLIB|MEMIOLIB)\\.DLL$")
            set(failures "${failures}\n${file} imports ${name}" PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# A thread_local object with a destructor links __cxa_thread_atexit in.
function(check_thread_exit file)
    execute_process(COMMAND ${OBJDUMP} -t ${file} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} -t ${file} failed")
    endif()
    if(symbols MATCHES "__cxa_thread_atexit")
        set(failures "${failures}\n${file} has a thread_local object with a destructor"
            PARENT_SCOPE)
    endif()
endfunction()

foreach(entry IN LISTS MODULES)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 dll)
    list(GET parts 1 expected)
    string(REPLACE "," ";" expected "${expected}")

    dump(${dll} text)
    string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" _ "${text}")
    set(base ${CMAKE_MATCH_1})
    string(REGEX MATCH "Export Address Table[ \t]+([0-9a-fA-F]+)" _ "${text}")
    math(EXPR addresses "0x${CMAKE_MATCH_1}")
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)*)" _ "${text}")
    string(REGEX MATCHALL "\\[[ 0-9]+\\] [^\n]+" rows "${CMAKE_MATCH_1}")
    set(found "")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "\\[ *([0-9]+)\\] ([^\n]+)" _ "${row}")
        math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
        list(APPEND found "${ordinal} ${CMAKE_MATCH_2}")
    endforeach()

    list(SORT expected COMPARE NATURAL)
    list(SORT found COMPARE NATURAL)
    list(LENGTH found named)
    if(NOT found STREQUAL expected)
        set(failures "${failures}\n${dll} exports ${found}\n  its .def names ${expected}")
    elseif(NOT addresses EQUAL named)
        set(failures "${failures}\n${dll} has ${addresses} exports, ${named} of them named")
    endif()
    check_imports(${dll} "${text}")
    check_thread_exit(${dll})
endforeach()

foreach(program IN LISTS PROGRAMS)
    dump(${program} text)
    check_imports(${program} "${text}")
    check_thread_exit(${program})
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
list(LENGTH MODULES count)
message(STATUS "${count} DLLs export their .def files exactly; no runtime DLLs imported; no "
    "thread_local destructors")
