# vb_install_gzipped(<file> <destination>)
#
# Installs <file>.gz, gzipped at build time as Debian asks of manual pages and changelogs:
# at the highest level and without a name or time stamp, so that the same file gives the same
# bytes.
find_program(VB_GZIP gzip)
function(vb_install_gzipped file destination)
    if(NOT VB_GZIP)
        message(FATAL_ERROR "gzip not found: it compresses ${file} for installation")
    endif()
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${VB_GZIP} -9nkf ${file}
        DEPENDS ${file}
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(vb_gzip_${target} ALL DEPENDS ${file}.gz)
    install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
