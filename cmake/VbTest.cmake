# Every CTest test of the project ends within VB_TEST_TIMEOUT seconds, so that a test that
# hangs fails in minutes instead of at CI's limit. The slowest suites take seconds, under
# sanitizers and under Wine on a loaded machine well under a minute.
set(VB_TEST_TIMEOUT 300)

# vb_add_test(NAME <name> COMMAND <command> [<arg>...] [WORKING_DIRECTORY <dir>]): add_test()
# with that TIMEOUT. Arguments that hold semicolons pass through as they are.
function(vb_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 VB "" "NAME;WORKING_DIRECTORY" "COMMAND")
    if(VB_UNPARSED_ARGUMENTS OR NOT VB_NAME OR NOT VB_COMMAND)
        message(FATAL_ERROR "vb_add_test: NAME <name> COMMAND <command>... [WORKING_DIRECTORY <dir>]")
    endif()
    set(directory "")
    if(VB_WORKING_DIRECTORY)
        set(directory WORKING_DIRECTORY ${VB_WORKING_DIRECTORY})
    endif()
    add_test(NAME ${VB_NAME} COMMAND ${VB_COMMAND} ${directory})
    set_tests_properties(${VB_NAME} PROPERTIES TIMEOUT ${VB_TEST_TIMEOUT})
endfunction()
