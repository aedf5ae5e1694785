// What vbcall knows of a library: its export table and each export's argument and result
// types, from the table the build writes of its module-definition and declaration files
// (vb_call_table), in the terms declared below.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "declared_types.h"
#include "vbtypes.h"

namespace vbcall {

inline constexpr size_t kMaxArguments = 3;

struct Parameter {
    VbElementType type;
    bool array;  // A() As T: a host array, passed by reference
};

struct Export {
    std::string name;
    int ordinal;
    std::vector<Parameter> parameters;
    std::optional<VbElementType> result;  // none for a Sub
    std::string declaration;              // the Declare statement as written
    // Calls the export's code with one argument of the right alternative per parameter.
    Result (*call)(void* function, std::span<const Argument> arguments);
};

struct Module {
    std::string name;         // LISTLIB
    std::string description;  // LISTLIB.DLL
    std::vector<Export> exports;

    // By name (any case) or as @ordinal.
    const Export* find(std::string_view function) const;
};

// The built module of that name (any case), or none.
const Module* findModule(std::string_view name);
const std::vector<Module>& allModules();

// The generated tables' terms: ByVal X As T, A() As T, As T and a Sub's lack of a result.
template <VbElementType T>
struct ByValue {
    static constexpr Parameter kParameter{T, false};
    using C = typename Type<T>::Value;
};
template <VbElementType T>
struct ArrayOf {
    static constexpr Parameter kParameter{T, true};
    using C = VbArrayRef;
};
template <VbElementType T>
struct Returns {
    static constexpr std::optional<VbElementType> kResult = T;
    using C = typename Type<T>::Value;
};
struct Sub {
    static constexpr std::optional<VbElementType> kResult = std::nullopt;
    using C = void;
};

template <class R, class... P, size_t... I>
Result callWith(void* function, std::span<const Argument> arguments, std::index_sequence<I...>) {
    auto* typed = reinterpret_cast<typename R::C(VB_CALL*)(typename P::C...)>(function);
    if constexpr (std::is_void_v<typename R::C>) {
        typed(std::get<typename P::C>(arguments[I])...);
        return std::monostate{};
    } else {
        return typed(std::get<typename P::C>(arguments[I])...);
    }
}

// One row of a generated table: the export of that name and ordinal, declared R NAME(P...).
template <class R, class... P>
Export exportOf(const char* name, int ordinal, const char* declaration) {
    static_assert(sizeof...(P) <= kMaxArguments, "vbcall passes at most kMaxArguments");
    return {name,
            ordinal,
            {P::kParameter...},
            R::kResult,
            declaration,
            [](void* function, std::span<const Argument> arguments) {
                return callWith<R, P...>(function, arguments, std::index_sequence_for<P...>());
            }};
}

}  // namespace vbcall
