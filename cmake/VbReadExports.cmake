# The one reader of a library's module-definition (.def) and Visual Basic declaration (.bas)
# files. The build (vb_export_table, vb_declarations) and the checks of the built DLLs
# (tests/windows) read them only through these functions, so one grammar holds for all.
include_guard(GLOBAL)

# vb_read_bas_line(<line> <prefix>)
#
# One line of a declaration file, by <prefix>_KIND:
#   blank      nothing but blanks
#   comment    ' ...
#   directive  #If ..., #Else, #End If (in the VBA7 files the build writes)
#   declare    [blanks] Declare [PtrSafe] Sub|Function NAME Lib "FILE" [Alias "EXPORT"]
#                  ([PARAMETER[, ...]]) [As TYPE]
#              where PARAMETER is [ByVal|ByRef] NAME[()] As TYPE
# and for a Declare <prefix>_NAME, _LIB, _ALIAS (empty when not written), _SAFE (TRUE for
# PtrSafe), _RESULT (a Function's type, empty for a Sub) and _PARAMETERS, one "PASSING NAME
# TYPE" each: PASSING is ByVal, ByRef or - (not written: by reference), NAME ends in () for an
# array. Anything else is a fatal error.
function(vb_read_bas_line line prefix)
    set(word "[A-Za-z_][A-Za-z0-9_]*")
    set(name "")
    set(lib "")
    set(alias "")
    set(safe FALSE)
    set(result "")
    set(parameters "")
    if(line MATCHES "^[ \t]*$")
        set(kind blank)
    elseif(line MATCHES "^[ \t]*'")
        set(kind comment)
    elseif(line MATCHES "^#(If|Else|End If)")
        set(kind directive)
    elseif(line MATCHES "^[ \t]*Declare[ \t]+(PtrSafe[ \t]+)?(Sub|Function)[ \t]+(${word})[ \t]+Lib[ \t]+\"([^\"]+)\"[ \t]*(Alias[ \t]+\"([^\"]+)\"[ \t]*)?\\((.*)\\)[ \t]*(As[ \t]+(${word}))?[ \t]*$")
        set(kind declare)
        if(CMAKE_MATCH_1)
            set(safe TRUE)
        endif()
        set(function ${CMAKE_MATCH_2})
        set(name ${CMAKE_MATCH_3})
        set(lib ${CMAKE_MATCH_4})
        set(alias "${CMAKE_MATCH_6}")
        set(list "${CMAKE_MATCH_7}")
        set(result "${CMAKE_MATCH_9}")
        if(function STREQUAL "Function" AND result STREQUAL "" OR
           function STREQUAL "Sub" AND NOT result STREQUAL "")
            message(FATAL_ERROR "a Function has a result type, a Sub none: ${line}")
        endif()
        if(NOT list MATCHES "^[ \t]*$")
            string(REPLACE "," ";" items "${list}")
            foreach(item IN LISTS items)
                set(parameter "")
                if(item MATCHES "^[ \t]*((ByVal|ByRef)[ \t]+)?(${word}(\\(\\))?)[ \t]+As[ \t]+(${word})[ \t]*$")
                    set(passing ${CMAKE_MATCH_2})
                    if(NOT passing)
                        set(passing -)
                    endif()
                    set(parameter "${passing} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
                endif()
                if(NOT parameter OR parameter MATCHES "^[^ ]+ (ByVal|ByRef|As) ")
                    message(FATAL_ERROR "parameter '${item}' in: ${line}")
                endif()
                list(APPEND parameters "${parameter}")
            endforeach()
        endif()
    else()
        message(FATAL_ERROR "not a declaration: ${line}")
    endif()
    foreach(field KIND NAME LIB ALIAS SAFE RESULT PARAMETERS)
        string(TOLOWER ${field} variable)
        set(${prefix}_${field} "${${variable}}" PARENT_SCOPE)
    endforeach()
endfunction()

# vb_read_exports(<file.def> "<file.bas>[;<file.bas>...]" <prefix>)
#
# A library's exports. The .def holds
#   LIBRARY NAME
#   DESCRIPTION 'TEXT'
#   EXPORTS
#       NAME @ORDINAL     (indented, one a line)
# with blank lines and ; comments; the .bas files between them one Declare (no PtrSafe) per
# export and nothing else but blank lines and comments: the first what a Visual Basic program
# declares, any other the exports no Visual Basic program calls. Sets <prefix>_MODULE,
# _DESCRIPTION, _EXPORTS (the names in the .def's order), and for each export NAME
# <prefix>_NAME_ORDINAL, _NAME_DECLARE (its Declare as written), _NAME_RESULT and
# _NAME_PARAMETERS (as vb_read_bas_line gives them).
# A line outside the grammar, an export without a Declare or a Declare of no export is fatal.
function(vb_read_exports def bases prefix)
    set(module "")
    set(description "")
    set(exports "")
    set(in_exports FALSE)
    file(STRINGS ${def} lines)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*(;.*)?$")
            continue()
        elseif(line MATCHES "^LIBRARY[ \t]+([A-Za-z0-9_]+)[ \t]*$")
            set(module ${CMAKE_MATCH_1})
        elseif(line MATCHES "^DESCRIPTION[ \t]+'([^']*)'[ \t]*$")
            set(description "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^EXPORTS[ \t]*$")
            set(in_exports TRUE)
        elseif(in_exports AND line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+@([0-9]+)[ \t]*$")
            list(APPEND exports ${CMAKE_MATCH_1})
            set(${prefix}_${CMAKE_MATCH_1}_ORDINAL ${CMAKE_MATCH_2} PARENT_SCOPE)
        else()
            message(FATAL_ERROR "${def}: not a module definition: ${line}")
        endif()
    endforeach()
    if(NOT module OR NOT exports)
        message(FATAL_ERROR "${def}: no LIBRARY name or no EXPORTS")
    endif()

    set(declared "")
    foreach(bas IN LISTS bases)
        file(STRINGS ${bas} lines)
        foreach(line IN LISTS lines)
            vb_read_bas_line("${line}" bas)
            if(NOT bas_KIND STREQUAL "declare")
                if(bas_KIND STREQUAL "directive")
                    message(FATAL_ERROR "${bas}: the build writes the VBA7 branches: ${line}")
                endif()
                continue()
            endif()
            if(bas_SAFE)
                message(FATAL_ERROR "${bas}: the build adds PtrSafe: ${line}")
            endif()
            if(bas_ALIAS)
                message(FATAL_ERROR "${bas}: the build adds each Alias, the export's name: ${line}")
            endif()
            if(NOT bas_NAME IN_LIST exports OR bas_NAME IN_LIST declared)
                message(FATAL_ERROR "${bas}: not one Declare for each export of ${def}: ${line}")
            endif()
            list(APPEND declared ${bas_NAME})
            set(${prefix}_${bas_NAME}_DECLARE "${line}" PARENT_SCOPE)
            set(${prefix}_${bas_NAME}_RESULT "${bas_RESULT}" PARENT_SCOPE)
            set(${prefix}_${bas_NAME}_PARAMETERS "${bas_PARAMETERS}" PARENT_SCOPE)
        endforeach()
    endforeach()
    foreach(name IN LISTS exports)
        if(NOT name IN_LIST declared)
            list(JOIN bases " or " files)
            message(FATAL_ERROR "${files} declares no ${name}")
        endif()
    endforeach()
    set(${prefix}_MODULE ${module} PARENT_SCOPE)
    set(${prefix}_DESCRIPTION "${description}" PARENT_SCOPE)
    set(${prefix}_EXPORTS ${exports} PARENT_SCOPE)
endfunction()
