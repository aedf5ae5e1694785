# What a test needs to run an interpreter (Python, Gambas) on this build's libraries:
# VB_INTERPRETER_ENVIRONMENT, its ENVIRONMENT_MODIFICATION, and VB_INTERPRETER_SKIP, why it
# cannot run in this configuration (empty when it can).

# The Python package's tests run on Debian's own python3, with Debian's pytest, NumPy and venv
# (scripts/deps installs them), not on whichever python3 comes first on PATH, which may be
# another installation without them.
set(VB_DEBIAN_PYTHON /usr/bin/python3)
set(VB_INTERPRETER_ENVIRONMENT "LD_LIBRARY_PATH=path_list_prepend:${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
set(VB_INTERPRETER_SKIP "")
if(VB_SANITIZE MATCHES "address")
    # An instrumented library loads only into a process whose first library is the ASan
    # runtime; the interpreters are not built with it, so it is preloaded. The interpreters'
    # own memory is never freed at exit, so leaks go unreported here; Python allocates with
    # malloc so that ASan sees the host's string buffers.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${asan_runtime}" AND EXISTS "${asan_runtime}")
        list(APPEND VB_INTERPRETER_ENVIRONMENT "LD_PRELOAD=set:${asan_runtime}"
             "ASAN_OPTIONS=set:detect_leaks=0" "PYTHONMALLOC=set:malloc")
    else()
        set(VB_INTERPRETER_SKIP "the compiler names no ASan runtime to preload into the interpreters")
    endif()
elseif(VB_SANITIZE)
    # The ThreadSanitizer runtime finds no room in the static TLS block of an interpreter that
    # is already running, and preloaded into one it crashes it.
    set(VB_INTERPRETER_SKIP "Python and Gambas cannot load libraries built with -fsanitize=${VB_SANITIZE}")
endif()

# vb_skipped_test(<name> <reason>): a test that reports it is skipped, and why.
function(vb_skipped_test name reason)
    vb_add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped:")
endfunction()
