include(${CMAKE_CURRENT_LIST_DIR}/VbReadExports.cmake)
set(VB_DECLARATIONS_DIR ${PROJECT_BINARY_DIR}/declarations)

# The Declare statement of a line read by vb_read_bas_line into <prefix>, without PtrSafe,
# with an Alias of its name; with every LongPtr written Long when narrow is true.
function(vb_declare_text prefix narrow out)
    set(parameters "")
    foreach(parameter IN LISTS ${prefix}_PARAMETERS)
        string(REGEX MATCH "^([^ ]+) ([^ ]+) ([^ ]+)$" _ "${parameter}")
        set(type ${CMAKE_MATCH_3})
        if(narrow AND type STREQUAL "LongPtr")
            set(type Long)
        endif()
        set(passing "${CMAKE_MATCH_1} ")
        if(passing STREQUAL "- ")
            set(passing "")
        endif()
        list(APPEND parameters "${passing}${CMAKE_MATCH_2} As ${type}")
    endforeach()
    list(JOIN parameters ", " list)
    set(result ${${prefix}_RESULT})
    if(narrow AND result STREQUAL "LongPtr")
        set(result Long)
    endif()
    # Alias with the export's exact name: the Visual Basic editor re-cases an identifier
    # across a project (a variable named exist makes the Declare's name exist), and DLLs
    # find their exports case by case.
    set(head "${${prefix}_NAME} Lib \"${${prefix}_LIB}\" Alias \"${${prefix}_NAME}\"")
    if(result)
        set(text "Declare Function ${head} (${list}) As ${result}")
    else()
        set(text "Declare Sub ${head} (${list})")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# vb_declarations(<file.bas>)
#
# The Visual Basic declarations of one DLL, written for every host that imports them, from the
# one .bas, where a pointer-wide value is a LongPtr:
# - <name>.bas, for Visual Basic 6 and VBA before VBA7, with Long for LongPtr (32-bit only);
# - <name>_vba7.bas, whose #If VBA7 branch declares every function PtrSafe with its LongPtrs
#   (64-bit Office takes no other), among the comments of the .bas, and whose #Else branch
#   holds the plain declarations, so one file serves every Office.
# Both have CR LF line ends, as the Visual Basic editor imports them, and are recorded for
# installation.
function(vb_declarations bas)
    get_filename_component(bas ${bas} ABSOLUTE)
    get_filename_component(name ${bas} NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bas})
    file(STRINGS ${bas} lines)
    set(ptrsafe "")
    set(older "")
    set(plain "")
    foreach(line IN LISTS lines)
        vb_read_bas_line("${line}" bas)
        if(bas_KIND STREQUAL "declare")
            vb_declare_text(bas FALSE wide)
            vb_declare_text(bas TRUE narrow)
            string(REGEX REPLACE "^Declare " "Declare PtrSafe " wide "${wide}")
            string(APPEND ptrsafe "    ${wide}\n")
            string(APPEND older "    ${narrow}\n")
            string(APPEND plain "${narrow}\n")
        elseif(bas_KIND STREQUAL "comment")
            string(APPEND plain "${line}\n")
            string(APPEND ptrsafe "    ${line}\n")
        else()
            string(APPEND plain "${line}\n")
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
