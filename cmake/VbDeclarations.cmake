# vb_declarations(<file.bas>)
#
# The Visual Basic declarations of one DLL, for every host that imports them: the .bas itself
# (VB6, VBA before VBA7) and <name>_vba7.bas generated from it, whose #If VBA7 branch declares
# every function PtrSafe (64-bit Office takes no other) and whose #Else branch holds the plain
# declarations, so that one file serves every Office. The generated file has CR LF line ends,
# as the Visual Basic editor imports them. Both are recorded for installation.
set(VB_DECLARATIONS_DIR ${PROJECT_BINARY_DIR}/declarations)

function(vb_declarations bas)
    get_filename_component(bas ${bas} ABSOLUTE)
    get_filename_component(name ${bas} NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bas})
    file(STRINGS ${bas} lines)
    set(ptrsafe "")
    set(plain "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^Declare (.*)$")
            string(APPEND ptrsafe "    Declare PtrSafe ${CMAKE_MATCH_1}\n")
            string(APPEND plain "    ${line}\n")
        endif()
    endforeach()
    if(NOT plain)
        message(FATAL_ERROR "${bas}: no Declare statements")
    endif()
    string(TOUPPER ${name} module)
    set(vba7 ${VB_DECLARATIONS_DIR}/${name}_vba7.bas)
    file(CONFIGURE OUTPUT ${vba7} NEWLINE_STYLE CRLF CONTENT
"' ${module}: the declarations of ${name}.bas for VBA7 (Office 2010 and later, 32-bit and
' 64-bit) and, in the #Else branch, for VB6 and earlier VBA.
#If VBA7 Then
${ptrsafe}#Else
${plain}#End If
")
    set_property(GLOBAL APPEND PROPERTY VB_DECLARATION_FILES ${bas} ${vba7})
endfunction()
