# cmake -DOUTCOME=outcome.h -DREADME=README.md -DPACKAGE_README=README.txt -DBAS=listlib.bas
#       -P check_last_errors.cmake
#
# The last-error codes LISTLIB leaves are the enumerators of Outcome in outcome.h, each with
# its Windows name in a comment. Every text that lists them for a user lists exactly those:
# the README's table (each code with its name), the package's README.txt and the comment of
# listlib.bas (each code at the start of a line of its list).
cmake_minimum_required(VERSION 3.25)
set(failures "")

# The codes of outcome.h, sorted, into codes; "code NAME" pairs into named.
file(STRINGS ${OUTCOME} lines REGEX "^ +[A-Za-z]+ = [0-9]+, +// ERROR_")
set(codes "")
set(named "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "= ([0-9]+), +// (ERROR_[A-Z_]+)" pair "${line}")
    list(APPEND codes ${CMAKE_MATCH_1})
    list(APPEND named "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
endforeach()
list(SORT codes COMPARE NATURAL)
list(SORT named COMPARE NATURAL)
if(NOT codes)
    message(FATAL_ERROR "${OUTCOME}: no Outcome enumerators with an ERROR_ comment")
endif()

# The codes that open the lines of lines matching prefix ("30, 29  text" gives 30 and 29).
function(listed_codes prefix lines out)
    set(found "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^${prefix}([0-9]+(, [0-9]+)*)  ")
            string(REPLACE ", " ";" numbers "${CMAKE_MATCH_1}")
            list(APPEND found ${numbers})
        endif()
    endforeach()
    list(SORT found COMPARE NATURAL)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(expect file what found wanted)
    if(NOT found STREQUAL wanted)
        set(failures "${failures}\n${file}: ${what} [${found}], outcome.h has [${wanted}]"
            PARENT_SCOPE)
    endif()
endfunction()

# The README's table: the rows after its heading, each "| 30, 29 (`ERROR_A`, `ERROR_B`) | ...".
file(STRINGS ${README} lines)
set(in_table FALSE)
set(rows "")
foreach(line IN LISTS lines)
    if(line MATCHES "^ *\\| `Err.LastDllError` \\|")
        set(in_table TRUE)
    elseif(in_table AND line MATCHES "^ *\\|---")
    elseif(in_table AND line MATCHES "^ *\\| ([0-9, ]+) \\(([`A-Z_, ]+)\\) \\|")
        string(REPLACE ", " ";" numbers "${CMAKE_MATCH_1}")
        string(REPLACE "`" "" names "${CMAKE_MATCH_2}")
        string(REPLACE ", " ";" names "${names}")
        foreach(number name IN ZIP_LISTS numbers names)
            list(APPEND rows "${number} ${name}")
        endforeach()
    elseif(in_table)
        break()
    endif()
endforeach()
list(SORT rows COMPARE NATURAL)
expect(${README} "the Err.LastDllError table has" "${rows}" "${named}")

file(STRINGS ${PACKAGE_README} lines)
listed_codes("    " "${lines}" found)
expect(${PACKAGE_README} "the Err.LastDllError list has" "${found}" "${codes}")

file(STRINGS ${BAS} lines)
listed_codes("'   " "${lines}" found)
expect(${BAS} "the Err.LastDllError comment has" "${found}" "${codes}")

if(failures)
    message(FATAL_ERROR "last-error codes that differ from outcome.h:${failures}")
endif()
