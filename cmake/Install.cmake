# Installs the libraries, the platform, vbcall and the headers, and exports a CMake package
# so that another project can find_package(vblibs) and link vblibs::vdm.
include(CMakePackageConfigHelpers)

# On Windows a Visual Basic program finds the DLLs in one folder, beside it or named in its
# Declares: the DLLs, vbcall.exe and the declaration files lie at the top, and what a C
# program links (import libraries, .def files, the CMake package) in lib/.
if(WIN32)
    set(VB_INSTALL_PROGRAM_DIR .)
    set(VB_INSTALL_DECLARATION_DIR .)
    set(VB_INSTALL_DEF_DIR ${CMAKE_INSTALL_LIBDIR})
else()
    set(VB_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
    set(VB_INSTALL_DECLARATION_DIR ${CMAKE_INSTALL_DATADIR}/vblibs)
    set(VB_INSTALL_DEF_DIR ${CMAKE_INSTALL_DATADIR}/vblibs)
endif()

get_property(modules GLOBAL PROPERTY VB_MODULE_TARGETS)
install(TARGETS vdm vb_headers ${modules} vbcall
    EXPORT vblibsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}  # import libraries on Windows
    RUNTIME DESTINATION ${VB_INSTALL_PROGRAM_DIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vblibs)
# What a host includes, each header compiling alone as C and as C++: the platform's and each
# library's C declarations. The other headers of include/ are the libraries' own.
set(VB_PUBLIC_HEADERS include/vbtypes.h include/vbhost.h include/vdm.h include/win16.h)
foreach(library listlib calclib drivelib memiolib)
    list(APPEND VB_PUBLIC_HEADERS ${library}/${library}.h)
endforeach()
install(FILES ${VB_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vblibs)
install(FILES platform/vdm.def DESTINATION ${VB_INSTALL_DEF_DIR})
# Each library's .def file as data.
foreach(library listlib calclib drivelib memiolib)
    install(FILES ${library}/${library}.def DESTINATION ${VB_INSTALL_DEF_DIR} OPTIONAL)
endforeach()
# The Visual Basic declarations of every DLL, the plain ones and the VBA7 ones.
get_property(declarations GLOBAL PROPERTY VB_DECLARATION_FILES)
install(FILES ${declarations} DESTINATION ${VB_INSTALL_DECLARATION_DIR})

install(EXPORT vblibsTargets NAMESPACE vblibs:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vblibs)
file(WRITE ${PROJECT_BINARY_DIR}/vblibsConfig.cmake.in
    "@PACKAGE_INIT@\ninclude(\"\${CMAKE_CURRENT_LIST_DIR}/vblibsTargets.cmake\")\n")
configure_package_config_file(${PROJECT_BINARY_DIR}/vblibsConfig.cmake.in
    ${PROJECT_BINARY_DIR}/vblibsConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vblibs)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vblibsConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vblibsConfig.cmake ${PROJECT_BINARY_DIR}/vblibsConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vblibs)

if(NOT WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PkgConfig.cmake)
endif()
