# What the test scripts run with cmake -P share.

# step(<command> [<arg>...]): runs one step of the test; stops the test with the command and
# its output when it fails, else leaves its standard output in step_output and its standard
# error in step_errors.
function(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}\n${out}${errors}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
    set(step_errors "${errors}" PARENT_SCOPE)
endfunction()

# skip(<reason>): ends the test as skipped (SKIP_REGULAR_EXPRESSION "skipped: ").
macro(skip reason)
    message("skipped: ${reason}")
    return()
endmacro()

# need(<variable> <program> <where from>): finds <program>, or ends the test as skipped.
macro(need variable program from)
    find_program(${variable} ${program})
    if(NOT ${variable})
        skip("${program} not found (${from})")
    endif()
endmacro()

# need_package(<file>): the package <file> in PACKAGE_DIR, or the test ends as skipped, as
# package_build was when it made none.
macro(need_package file)
    if(NOT EXISTS ${PACKAGE_DIR}/${file})
        skip("no ${file} in ${PACKAGE_DIR}: package_build made none")
    endif()
endmacro()

# expect_files(<folder> [<name>...]): the files in <folder> are the ones named, no more, no fewer.
function(expect_files folder)
    file(GLOB found LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
    set(expected ${ARGN})
    list(SORT found)
    list(SORT expected)
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "${folder} holds\n  ${found}\nnot\n  ${expected}")
    endif()
endfunction()
