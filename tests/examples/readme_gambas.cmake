# The README's Gambas example, its Include turned to this build's module MODULE, run by GBS3 in
# a folder of its own (C:, which holds the script): it prints what its last line's comment says.
include(${CMAKE_CURRENT_LIST_DIR}/../script_steps.cmake)
file(READ ${README} readme)
if(NOT readme MATCHES "```gambas\n(Include \"([^\"]+)\"\n[^`]*' ([^\n]*)\n)```")
    message(FATAL_ERROR "the README has no Gambas example that starts with Include")
endif()
set(expected "${CMAKE_MATCH_3}\n")
string(REPLACE "${CMAKE_MATCH_2}" "${MODULE}" script "${CMAKE_MATCH_1}")
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/readme.gbs "${script}")
step(${CMAKE_COMMAND} -E chdir ${WORK_DIR} ${GBS3} ${WORK_DIR}/readme.gbs)
# gbs3 reports a runtime error on standard error and still exits with 0.
if(NOT step_output STREQUAL expected OR step_errors)
    message(FATAL_ERROR "the README's Gambas example prints '${step_output}${step_errors}', not '${expected}'")
endif()
