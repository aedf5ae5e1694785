# Runs a test program under Wine in another Unix locale (LOCALE, in UTF-8), made with localedef
# into LOCALES, so that the system's own locales stay as they are; Wine takes the process's ANSI
# code page from it.
if(NOT EXISTS ${LOCALES}/${LOCALE}.UTF-8/LC_CTYPE)
    file(MAKE_DIRECTORY ${LOCALES})
    # localedef answers 1 for warnings about the locale's sources; what counts is what it made.
    execute_process(COMMAND localedef -i ${LOCALE} -f UTF-8 ${LOCALES}/${LOCALE}.UTF-8
        RESULT_VARIABLE made ERROR_VARIABLE errors)
    if(NOT EXISTS ${LOCALES}/${LOCALE}.UTF-8/LC_CTYPE)
        message(FATAL_ERROR "localedef made no ${LOCALE}.UTF-8 (${made}): ${errors}")
    endif()
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${LOCALES} LC_ALL=${LOCALE}.UTF-8 LANG=${LOCALE}.UTF-8
        ${WINE} ${PROGRAM} --gtest_filter=${FILTER}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} in ${LOCALE}.UTF-8: ${result}")
endif()
