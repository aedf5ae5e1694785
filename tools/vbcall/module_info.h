// What vbcall knows of a library: its export table from the module-definition file and
// each export's argument and result types from the Visual Basic declaration file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_host.h"

namespace vbcall {

// The host types a declaration names are the element types the reference host keeps.
using VbType = vbhost::ElementType;

struct Parameter {
    std::string name;
    VbType type;
    bool array = false;  // A() As T: a host array, passed by reference
};

struct Declaration {
    std::string name;
    std::vector<Parameter> parameters;
    std::optional<VbType> result;  // none for a Sub
    std::string text;              // the Declare statement as written
};

struct Export {
    std::string name;
    int ordinal;
    Declaration declaration;
};

struct Module {
    std::string name;         // LISTLIB
    std::string description;  // LISTLIB.DLL
    std::vector<Export> exports;

    // By name (any case) or as @ordinal.
    const Export* find(std::string_view function) const;
};

std::string_view typeName(VbType type);

// Throws std::runtime_error naming the offending line when a file does not parse or an
// export has no declaration.
Module parseModule(std::string_view def, std::string_view bas);

// The embedded module of that name (any case), or none.
const Module* findModule(std::string_view name);
const std::vector<Module>& allModules();

}  // namespace vbcall
