# vb_module(<target> DEF <file.def> BAS <file.bas> SOURCES <src>... [LINKS <lib>...])
#
# Builds one of the four libraries as a shared library whose export table is exactly the
# EXPORTS of its module-definition file: on Windows the linker reads the .def itself (names
# and ordinals) and writes LISTLIB.DLL; elsewhere the ELF version script derived from it
# makes only those names visible. The .def and .bas files are recorded so that vbcall can
# embed them, and the .bas with its VBA7 version (vb_declarations) for installation.
function(vb_module target)
    cmake_parse_arguments(PARSE_ARGV 1 VB "" "DEF;BAS" "SOURCES;LINKS")
    get_filename_component(def ${VB_DEF} ABSOLUTE)
    get_filename_component(bas ${VB_BAS} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def} ${bas})

    file(STRINGS ${def} lines)
    set(module "")
    set(exports "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*LIBRARY[ \t]+([A-Za-z0-9_]+)")
            set(module ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@[0-9]+")
            list(APPEND exports ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(NOT module OR NOT exports)
        message(FATAL_ERROR "${def}: no LIBRARY name or no EXPORTS")
    endif()

    string(TOLOWER ${module} output)
    if(WIN32)
        add_library(${target} SHARED ${VB_SOURCES} ${def})
        set_target_properties(${target} PROPERTIES
            OUTPUT_NAME ${module} PREFIX "" SUFFIX ".DLL" VERSION ${PROJECT_VERSION})
    else()
        list(JOIN exports ";\n        " globals)
        set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
        file(CONFIGURE OUTPUT ${map} CONTENT "${module} {\n    global:\n        ${globals};\n    local: *;\n};\n")
        add_library(${target} SHARED ${VB_SOURCES})
        set_target_properties(${target} PROPERTIES
            OUTPUT_NAME ${output}
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR}
            LINK_DEPENDS ${map})
        target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    endif()
    target_link_options(${target} PRIVATE ${VB_NO_UNDEFINED})
    target_link_libraries(${target} PRIVATE vb_headers ${VB_LINKS})
    add_library(vblibs::${output} ALIAS ${target})

    vb_declarations(${bas})
    set_property(GLOBAL APPEND PROPERTY VB_MODULE_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY VB_MODULE_FILES "${module}|${def}|${bas}")
endfunction()
