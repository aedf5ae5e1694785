# vbcall(1), the manual page PAGE: man renders it without a warning, and its synopsis and
# options are those `VBCALL --help` prints, in the same order.
include(${CMAKE_CURRENT_LIST_DIR}/../script_steps.cmake)
need(MAN man "scripts/deps installs man-db")
# Wide enough that no line of the synopsis or of an option's heading wraps.
step(${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=200 ${MAN} --warnings -l ${PAGE})
if(step_errors)
    message(FATAL_ERROR "man warns of ${PAGE}:\n${step_errors}")
endif()
set(page "${step_output}")
step(${VBCALL} --help)
set(help "${step_output}")

# A section of the page, without the indent of its text.
function(section name out)
    string(REGEX MATCH "\n${name}\n(.*)" text "${page}")
    string(REGEX REPLACE "\n[A-Z][A-Z ]*\n.*" "" text "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|\n)       " "\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The synopsis: --help's lines up to the first empty one, without "usage:" or the comments in
# parentheses; the page's with one space between words.
string(REGEX REPLACE "\n\n.*" "" usage "${help}")
string(REGEX REPLACE "(^|\n)(usage:)? +" "\\1" usage "${usage}")
string(REGEX REPLACE " +\\([^\n]*\\)" "" usage "${usage}")
section(SYNOPSIS synopsis)
string(REGEX REPLACE "\n\n+" "\n" synopsis "${synopsis}")
string(REGEX REPLACE "  +" " " synopsis "${synopsis}")
string(STRIP "${synopsis}" synopsis)
if(NOT synopsis STREQUAL usage)
    message(FATAL_ERROR "the page's synopsis\n${synopsis}\nis not --help's\n${usage}")
endif()

# The options: each heading, the option and its value, before the two spaces or more that
# start its description.
function(headings text out)
    string(REGEX MATCHALL "(^|\n)--[^ \n]+( [^ \n]+)?  " found "${text}")
    list(TRANSFORM found STRIP)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
headings("${help}" help_options)
section(OPTIONS options)
headings("${options}" page_options)
if(NOT help_options OR NOT page_options STREQUAL help_options)
    message(FATAL_ERROR "the page's options '${page_options}' are not --help's '${help_options}'")
endif()
