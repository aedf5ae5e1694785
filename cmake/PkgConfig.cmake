# pkg-config files: vblibs.pc (libvdm and the headers) and one per library, which requires
# vblibs. Each finds the prefix from its own folder, so that a package unpacked anywhere, or
# installed with any --prefix, gives the paths it lies at.
set(VB_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH up /prefix/${VB_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" up "${up}")
set(pkgconfig ${PROJECT_BINARY_DIR}/pkgconfig)
get_target_property(platform vdm OUTPUT_NAME)
set(locations "prefix=\${pcfiledir}/${up}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/vblibs
")

file(CONFIGURE OUTPUT ${pkgconfig}/vblibs.pc @ONLY CONTENT "${locations}
Name: vblibs
Description: The platform of the Visual Basic utility libraries (libvdm) and their headers
Version: @PROJECT_VERSION@
Libs: -L\${libdir} -l${platform}
Cflags: -I\${includedir}
")
set(files ${pkgconfig}/vblibs.pc)
get_property(modules GLOBAL PROPERTY VB_MODULE_TARGETS)
foreach(target IN LISTS modules)
    get_target_property(name ${target} OUTPUT_NAME)
    string(TOUPPER ${name} module)
    file(CONFIGURE OUTPUT ${pkgconfig}/${name}.pc @ONLY CONTENT "${locations}
Name: ${name}
Description: ${module}, a Visual Basic utility library
Version: @PROJECT_VERSION@
Requires: vblibs = @PROJECT_VERSION@
Libs: -L\${libdir} -l${name}
")
    list(APPEND files ${pkgconfig}/${name}.pc)
endforeach()
install(FILES ${files} DESTINATION ${VB_PKGCONFIG_DIR})
