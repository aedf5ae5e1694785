# Packages of what cmake --install installs, made by `cmake --build <build> --target package`
# (CPack) in <build>/packages: on Windows vblibs-<version>-win32.zip or -win64.zip for Visual
# Basic programs, on Linux vblibs_<version>_amd64.deb and vblibs-<version>-Linux.tar.gz;
# VB_PACKAGES names them, VB_PACKAGE_FILE_NAME is the archives' name and top folder.
set(VB_PACKAGE_MAINTAINER "vblibs maintainers <maintainers@users.noreply.c-seed-5ba7e33f.example>")
set(VB_PACKAGE_DIR ${PROJECT_BINARY_DIR}/packages)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "vblibs maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual Basic utility libraries and the platform they ran on")
set(CPACK_PACKAGE_DIRECTORY ${VB_PACKAGE_DIR})
set(CPACK_STRIP_FILES ON)
set(VB_PACKAGES "")

# The libraries' module names (LISTLIB, ...) and declaration files, as the build makes them.
get_property(modules GLOBAL PROPERTY VB_MODULE_TARGETS)
set(names "")
foreach(target IN LISTS modules)
    get_target_property(name ${target} OUTPUT_NAME)
    string(TOUPPER ${name} name)
    list(APPEND names ${name})
endforeach()
get_property(declarations GLOBAL PROPERTY VB_DECLARATION_FILES)
list(TRANSFORM declarations REPLACE "^.*/" "")

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    math(EXPR VB_WIDTH "${CMAKE_SIZEOF_VOID_P} * 8")
    set(CPACK_SYSTEM_NAME win${VB_WIDTH})
    set(archive zip)
    # README.txt names the DLLs and the declaration files.
    get_target_property(suffix vdm SUFFIX)
    list(TRANSFORM names APPEND ${suffix} OUTPUT_VARIABLE dlls)
    list(POP_BACK dlls last)
    list(JOIN dlls ", " VB_LIBRARY_DLLS)
    string(APPEND VB_LIBRARY_DLLS " and ${last}")
    get_target_property(name vdm OUTPUT_NAME)
    set(VB_PLATFORM_DLL ${name}${suffix})
    set(vba7 ${declarations})
    list(FILTER vba7 INCLUDE REGEX "_vba7\\.bas$")
    list(REMOVE_ITEM declarations ${vba7})
    list(JOIN declarations " " VB_PLAIN_DECLARATIONS)
    list(JOIN vba7 " " VB_VBA7_DECLARATIONS)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt ${PROJECT_BINARY_DIR}/README.txt
        @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt
        @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME})
    set(archive tar.gz)
    find_program(VB_DPKG dpkg)
    if(VB_DPKG)
        execute_process(COMMAND ${VB_DPKG} --print-architecture
            OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(CPACK_DEBIAN_FILE_NAME
            ${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
        list(PREPEND CPACK_GENERATOR DEB)
        set(VB_PACKAGES ${CPACK_DEBIAN_FILE_NAME})
    else()
        message(STATUS "No dpkg: the package target makes no Debian package")
    endif()
    # What Debian asks of every package: its copyright, in Debian's machine-readable format
    # with LICENSE's holder and terms, and its changelog, dated at configuration (or at
    # SOURCE_DATE_EPOCH).
    set(doc ${PROJECT_BINARY_DIR}/doc)
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
    string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$" licence "${licence}")
    if(NOT licence)
        message(FATAL_ERROR "LICENSE: no line 'Copyright (c) <holder>' followed by the terms")
    endif()
    set(VB_COPYRIGHT ${CMAKE_MATCH_1})
    # Each line of the terms indented by a space, an empty one written as " .".
    string(REGEX REPLACE "\n\n" "\n.\n" terms "${CMAKE_MATCH_2}")
    string(REPLACE "\n" "\n " VB_LICENSE_TEXT " ${terms}")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright ${doc}/copyright @ONLY)
    file(CONFIGURE OUTPUT ${doc}/changelog CONTENT
"${PROJECT_NAME} (${PROJECT_VERSION}) stable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${VB_PACKAGE_MAINTAINER}  ${date}
")
    vb_install_gzipped(${doc}/changelog ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${doc}/copyright ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

    set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VB_PACKAGE_MAINTAINER})
    set(CPACK_DEBIAN_PACKAGE_SECTION devel)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The Python package vblibs is for Debian's python3; the libraries do without it.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS python3)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
    # The libraries lie where the dynamic loader looks: its cache is renewed by the trigger.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/deb/triggers CONTENT "activate-noawait ldconfig\n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/deb/triggers)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    list(JOIN names ", " names)
    set(CPACK_PACKAGE_DESCRIPTION
"The utility libraries that Visual Basic programs on 16-bit Windows called
(${names}), rebuilt with the same exports,
arguments and answers, and libvdm, an imitation of their platform: the host's
array and string services, the KERNEL calls, a DOS over host folders, DPMI and
an emulated PC's memory and I/O ports. With vbcall, a command-line host that
calls any export as a Visual Basic program would, the C headers, a CMake
package, pkg-config files and the Visual Basic declaration files.")
endif()
set(VB_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
list(APPEND VB_PACKAGES ${VB_PACKAGE_FILE_NAME}.${archive})
set(CPACK_PACKAGE_FILE_NAME ${VB_PACKAGE_FILE_NAME})
include(CPack)
