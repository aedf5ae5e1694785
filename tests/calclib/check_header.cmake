# cmake -DREADER=.../VbExportList.cmake -DDEF=calclib.def -DBAS=calclib.bas -DHEADER=calclib.h
#       -P check_header.cmake
#
# The C declarations of calclib.h against the exports of the .def: the same names in the same
# order, each with the result and parameter types of its Declare in the .bas (VbSingle for
# Single, ...). Every line that names VB_EXPORT must be one whole declaration.
cmake_minimum_required(VERSION 3.25)
include(${READER})

vb_read_exports(${DEF} ${BAS} def)
set(expected "")
foreach(name IN LISTS def_EXPORTS)
    vb_export_types(def ${name} types)
    list(JOIN types ", " types)
    list(APPEND expected "${def_${name}_RESULT} ${name}(${types})")
endforeach()

set(declared "")
file(STRINGS ${HEADER} lines REGEX "VB_EXPORT")
foreach(line IN LISTS lines)
    set(word "[A-Za-z_][A-Za-z0-9_]*")
    if(NOT line MATCHES "^VB_EXPORT Vb(${word}) VB_CALL (${word})\\(([^)]*)\\);$")
        message(FATAL_ERROR "${HEADER}: not one declaration of an export: ${line}")
    endif()
    set(result ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    string(REGEX REPLACE "Vb(${word}) ${word}" "\\1" types "${CMAKE_MATCH_3}")
    list(APPEND declared "${result} ${name}(${types})")
endforeach()

list(LENGTH expected count)
list(LENGTH declared declared_count)
foreach(i RANGE ${count})
    set(want "(nothing)")
    set(got "(nothing)")
    if(i LESS count)
        list(GET expected ${i} want)
    endif()
    if(i LESS declared_count)
        list(GET declared ${i} got)
    endif()
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "${HEADER}: declaration ${i} is ${got}, where ${DEF} and ${BAS} "
            "have ${want}")
    endif()
endforeach()
message("${HEADER}: the ${count} exports of ${DEF}")
