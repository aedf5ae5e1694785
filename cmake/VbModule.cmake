# vb_export_table(<target> DEF <file.def> BAS <file.bas>)
#
# Makes the export table of the shared library <target> exactly the EXPORTS of its
# module-definition file, names and ordinals, and names the file after its LIBRARY line:
# - 64-bit Windows: the linker reads the .def itself and writes LISTLIB.DLL.
# - 32-bit Windows: every export is __stdcall, whose symbol carries its argument bytes
#   (_SORTLONG@4). A decorated copy of the .def, with the bytes each Declare of the .bas
#   passes, is linked with --kill-at, so that the table holds the plain names alone; a .bas
#   that disagrees with the code leaves a symbol undefined and fails the link. The import
#   library, from the same decorated .def, keeps the decorated symbols that C callers name.
# - Elsewhere: an ELF version script derived from the .def makes only those names visible.
# Sets VB_MODULE_NAME (the LIBRARY name) in the caller's scope, and the target's properties
# VB_DEF (the .def file) and, on Windows, VB_LINK_DEF (the one the linker reads). The .bas
# goes with its VBA7 version to installation (vb_declarations).
function(vb_export_table target)
    cmake_parse_arguments(PARSE_ARGV 1 VB "" "DEF;BAS" "")
    get_filename_component(def ${VB_DEF} ABSOLUTE)
    get_filename_component(bas ${VB_BAS} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def} ${bas})
    vb_declarations(${bas})

    file(STRINGS ${def} lines)
    set(module "")
    set(exports "")
    set(ordinals "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*LIBRARY[ \t]+([A-Za-z0-9_]+)")
            set(module ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+)")
            list(APPEND exports ${CMAKE_MATCH_1})
            list(APPEND ordinals ${CMAKE_MATCH_2})
        endif()
    endforeach()
    if(NOT module OR NOT exports)
        message(FATAL_ERROR "${def}: no LIBRARY name or no EXPORTS")
    endif()
    set(VB_MODULE_NAME ${module} PARENT_SCOPE)
    set_target_properties(${target} PROPERTIES VB_DEF ${def})

    if(WIN32)
        set_target_properties(${target} PROPERTIES
            OUTPUT_NAME ${module} PREFIX "" SUFFIX ".DLL" VERSION ${PROJECT_VERSION})
    else()
        string(TOLOWER ${module} output)
        list(JOIN exports ";\n        " globals)
        set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
        file(CONFIGURE OUTPUT ${map} CONTENT "${module} {\n    global:\n        ${globals};\n    local: *;\n};\n")
        set_target_properties(${target} PROPERTIES
            OUTPUT_NAME ${output}
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR}
            LINK_DEPENDS ${map})
        target_link_options(${target} PRIVATE -Wl,--version-script=${map})
        return()
    endif()
    if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_sources(${target} PRIVATE ${def})
        set_target_properties(${target} PROPERTIES VB_LINK_DEF ${def})
        return()
    endif()

    # Argument bytes of each Declare: 8 for a Currency or Double by value, else 4 (a 32-bit
    # value, or the address of what is passed by reference).
    file(STRINGS ${bas} declares REGEX "^[ \t]*Declare[ \t]")
    foreach(declare IN LISTS declares)
        if(NOT declare MATCHES "Declare[ \t]+(Sub|Function)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+Lib[ \t]+\"[^\"]*\"[ \t]*\\(([^)]*)\\)")
            message(FATAL_ERROR "${bas}: cannot read '${declare}'")
        endif()
        set(name ${CMAKE_MATCH_2})
        string(REPLACE "," ";" parameters "${CMAKE_MATCH_3}")
        set(bytes 0)
        foreach(parameter IN LISTS parameters)
            if(parameter MATCHES "ByVal[ \t].*[ \t]As[ \t]+(Currency|Double)[ \t]*$")
                math(EXPR bytes "${bytes} + 8")
            elseif(parameter MATCHES "[A-Za-z]")
                math(EXPR bytes "${bytes} + 4")
            endif()
        endforeach()
        set(bytes_${name} ${bytes})
    endforeach()
    set(decorated_exports "")
    foreach(name ordinal IN ZIP_LISTS exports ordinals)
        if(NOT DEFINED bytes_${name})
            message(FATAL_ERROR "${bas} declares no ${name}")
        endif()
        string(APPEND decorated_exports "    ${name}@${bytes_${name}} @${ordinal}\n")
    endforeach()
    set(decorated ${CMAKE_CURRENT_BINARY_DIR}/${target}_stdcall.def)
    file(CONFIGURE OUTPUT ${decorated} CONTENT "LIBRARY ${module}\nEXPORTS\n${decorated_exports}")
    target_sources(${target} PRIVATE ${decorated})
    set_target_properties(${target} PROPERTIES VB_LINK_DEF ${decorated})
    # No fuzzy matching of a missing NAME@N to another decoration: that is a wrong Declare.
    target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--disable-stdcall-fixup)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_DLLTOOL} --kill-at -d ${decorated} -D ${module}.DLL
            -l $<TARGET_LINKER_FILE:${target}>
        VERBATIM)
endfunction()

# vb_module(<target> DEF <file.def> BAS <file.bas> SOURCES <src>... [LINKS <lib>...])
#
# Builds one of the four libraries as a shared library with the export table of its .def
# (vb_export_table). The .def and .bas files are recorded so that vbcall can embed them.
function(vb_module target)
    cmake_parse_arguments(PARSE_ARGV 1 VB "" "DEF;BAS" "SOURCES;LINKS")
    add_library(${target} SHARED ${VB_SOURCES})
    vb_export_table(${target} DEF ${VB_DEF} BAS ${VB_BAS})
    target_link_options(${target} PRIVATE ${VB_NO_UNDEFINED})
    target_link_libraries(${target} PRIVATE vb_headers ${VB_LINKS})
    string(TOLOWER ${VB_MODULE_NAME} output)
    add_library(vblibs::${output} ALIAS ${target})

    get_filename_component(def ${VB_DEF} ABSOLUTE)
    get_filename_component(bas ${VB_BAS} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VB_MODULE_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY VB_MODULE_FILES "${VB_MODULE_NAME}|${def}|${bas}")
endfunction()
