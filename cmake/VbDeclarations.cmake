# vb_declarations(<file.bas>)
#
# The Visual Basic declarations of one DLL, written for every host that imports them, from the
# one .bas, where a pointer-wide value is a LongPtr:
# - <name>.bas, for Visual Basic 6 and VBA before VBA7, with Long for LongPtr (32-bit only);
# - <name>_vba7.bas, whose #If VBA7 branch declares every function PtrSafe with its LongPtrs
#   (64-bit Office takes no other) and whose #Else branch holds the plain declarations, so one
#   file serves every Office.
# Both have CR LF line ends, as the Visual Basic editor imports them, and are recorded for
# installation.
set(VB_DECLARATIONS_DIR ${PROJECT_BINARY_DIR}/declarations)

function(vb_declarations bas)
    get_filename_component(bas ${bas} ABSOLUTE)
    get_filename_component(name ${bas} NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bas})
    file(STRINGS ${bas} lines)
    set(ptrsafe "")
    set(older "")
    set(plain "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "([ \t])LongPtr([ \t,)]|$)" "\\1Long\\2" narrow "${line}")
        string(APPEND plain "${narrow}\n")
        if(line MATCHES "^Declare (.*)$")
            string(APPEND ptrsafe "    Declare PtrSafe ${CMAKE_MATCH_1}\n")
            string(APPEND older "    ${narrow}\n")
        endif()
    endforeach()
    if(NOT older)
        message(FATAL_ERROR "${bas}: no Declare statements")
    endif()
    string(TOUPPER ${name} module)
    set(files ${VB_DECLARATIONS_DIR}/${name}.bas ${VB_DECLARATIONS_DIR}/${name}_vba7.bas)
    file(CONFIGURE OUTPUT ${VB_DECLARATIONS_DIR}/${name}.bas NEWLINE_STYLE CRLF CONTENT "${plain}")
    file(CONFIGURE OUTPUT ${VB_DECLARATIONS_DIR}/${name}_vba7.bas NEWLINE_STYLE CRLF CONTENT
"' ${module}: the declarations of ${name}.bas for VBA7 (Office 2010 and later, 32-bit and
' 64-bit) and, in the #Else branch, for VB6 and earlier VBA.
#If VBA7 Then
${ptrsafe}#Else
${older}#End If
")
    set_property(GLOBAL APPEND PROPERTY VB_DECLARATION_FILES ${files})
endfunction()
