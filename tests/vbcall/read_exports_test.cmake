# cmake -DREADER=.../VbReadExports.cmake -DWORK_DIR=... -P read_exports_test.cmake
#
# The one reader of .def and .bas files, which vbcall's tables and every export table come
# from: what it reads from well-formed files, and that each malformed one fails configuring
# with a message naming the fault. Run with -DDEF=... -DBAS=... (one .bas, or several), it reads
# them and prints what it found.
cmake_minimum_required(VERSION 3.25)
include(${READER})

if(DEFINED DEF)
    vb_read_exports(${DEF} "${BAS}" demo)
    message("module=${demo_MODULE} description=${demo_DESCRIPTION}")
    foreach(name IN LISTS demo_EXPORTS)
        message("${name} @${demo_${name}_ORDINAL} result=${demo_${name}_RESULT} "
            "parameters=${demo_${name}_PARAMETERS}")
    endforeach()
    return()
endif()

set(failures "")
set(def_header "LIBRARY DEMOLIB\nDESCRIPTION 'DEMOLIB.DLL'\nEXPORTS\n")
set(declare "Declare Function F Lib \"DEMOLIB.DLL\"")

# read(<def text> <bas text> <out> [<second bas text>]): the reader's output or its fatal
# message, and its status.
function(read def bas out)
    file(MAKE_DIRECTORY ${WORK_DIR})
    file(WRITE ${WORK_DIR}/demo.def "${def}")
    file(WRITE ${WORK_DIR}/demo.bas "${bas}")
    set(files ${WORK_DIR}/demo.bas)
    if(ARGC GREATER 3)
        file(WRITE ${WORK_DIR}/demo_host_only.bas "${ARGV3}")
        list(APPEND files ${WORK_DIR}/demo_host_only.bas)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DREADER=${READER} -DDEF=${WORK_DIR}/demo.def
            "-DBAS=${files}" -P ${CMAKE_CURRENT_LIST_FILE}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    set(${out} "${output}" PARENT_SCOPE)
    set(${out}_STATUS ${status} PARENT_SCOPE)
endfunction()

# Blank lines, comments, an array beside a Currency (the list runs to the last parenthesis),
# a Sub without parameters, ByRef and by reference unwritten.
string(CONCAT def "; demo\n${def_header}\n    SORTINTEGER @2\n    LOGN @3\n    RESET @4\n"
    "    ADD @5\n")
string(CONCAT bas "' demo\n\n"
    "Declare Sub SORTINTEGER Lib \"DEMOLIB.DLL\" (A() As Integer, ByVal C As Currency)\n"
    "Declare Function LOGN Lib \"DEMOLIB.DLL\" (ByVal A As Single, ByVal B As Single) As Single\n"
    "Declare Sub RESET Lib \"DEMOLIB.DLL\" ()\n"
    "Declare Function ADD Lib \"DEMOLIB.DLL\" (ByRef Total As Long, Item As Any) As Integer\n")
read("${def}" "${bas}" good)
set(expected "module=DEMOLIB description=DEMOLIB.DLL
SORTINTEGER @2 result= parameters=- A() Integer;ByVal C Currency
LOGN @3 result=Single parameters=ByVal A Single;ByVal B Single
RESET @4 result= parameters=
ADD @5 result=Integer parameters=ByRef Total Long;- Item Any
")
if(NOT good_STATUS EQUAL 0 OR NOT good STREQUAL expected)
    set(failures "${failures}\nwell-formed files read as:\n${good}")
endif()

# The exports declared between two files, each once: read as from one; one declared in both
# is refused.
string(CONCAT first "Declare Sub SORTINTEGER Lib \"DEMOLIB.DLL\" (A() As Integer, ByVal C As Currency)\n"
    "Declare Function LOGN Lib \"DEMOLIB.DLL\" (ByVal A As Single, ByVal B As Single) As Single\n")
string(CONCAT second "' what no Visual Basic program calls\n"
    "Declare Sub RESET Lib \"DEMOLIB.DLL\" ()\n"
    "Declare Function ADD Lib \"DEMOLIB.DLL\" (ByRef Total As Long, Item As Any) As Integer\n")
read("${def}" "${first}" split "${second}")
if(NOT split_STATUS EQUAL 0 OR NOT split STREQUAL expected)
    set(failures "${failures}\nwell-formed files, two .bas, read as:\n${split}")
endif()
read("${def}" "${bas}" twice "Declare Sub RESET Lib \"DEMOLIB.DLL\" ()\n")
string(REGEX REPLACE "[ \t\n]+" " " said "${twice}")
if(twice_STATUS EQUAL 0 OR NOT said MATCHES "demo_host_only.bas: not one Declare")
    set(failures "${failures}\nan export declared in two .bas files gave: ${twice}")
endif()

set(cases
    "${def_header}    F @2\n|' nothing declared\n|declares no F"
    "${def_header}    F @2\n    G @3\n|${declare} () As Integer\n|declares no G"
    "${def_header}    F @2\n|Declare Sub F Lib \"DEMOLIB.DLL\" () As Integer\n|a Sub none"
    "${def_header}    F @2\n|${declare} ()\n|a Function has a result type"
    "${def_header}F @2\n|${declare} () As Integer\n|not a module definition: F @2"
    "LIBRARY DEMOLIB\n    F @2\n|${declare} () As Integer\n|not a module definition"
    "${def_header}    F 2\n|${declare} () As Integer\n|not a module definition"
    "EXPORTS\n    F @2\n|${declare} () As Integer\n|no LIBRARY name"
    "${def_header}    F @2\n|${declare} (ByVal As Integer) As Integer\n|parameter 'ByVal As Integer'"
    "${def_header}    F @2\n|${declare} (ByVal X Integer) As Integer\n|parameter"
    "${def_header}    F @2\n|${declare} (ByVal X As Integer As Integer\n|not a declaration"
    "${def_header}    F @2\n|${declare} () As Integer\nDim X As Integer\n|not a declaration: Dim"
    "${def_header}    F @2\n|${declare} () As Integer\n${declare} () As Integer\n|not one Declare"
    "${def_header}    F @2\n|${declare} () As Integer\nDeclare Sub G Lib \"DEMOLIB.DLL\" ()\n|not one Declare"
    "${def_header}    F @2\n|Declare PtrSafe Function F Lib \"DEMOLIB.DLL\" () As Integer\n|adds PtrSafe"
    "${def_header}    F @2\n|#If VBA7 Then\n${declare} () As Integer\n|writes the VBA7"
    "${def_header}    F @2\n|Declare Function F Lib \"DEMOLIB.DLL\" Alias \"F\" () As Integer\n|adds each Alias"
)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 def)
    list(GET parts 1 bas)
    list(GET parts 2 message)
    read("${def}" "${bas}" bad)
    string(REGEX REPLACE "[ \t\n]+" " " said "${bad}")  # as CMake wraps a long message
    string(FIND "${said}" "${message}" at)
    if(bad_STATUS EQUAL 0 OR at LESS 0)
        set(failures "${failures}\nno '${message}' for\n${def}${bas}gave: ${bad}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
list(LENGTH cases count)
message(STATUS "well-formed files read; ${count} malformed ones refused")
