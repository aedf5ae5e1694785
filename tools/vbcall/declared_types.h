// The Visual Basic types a declaration may name, each described once: its name, the C type
// its values have, how an argument's text reads, how a value prints and how it sits in a
// host array. A type added here is one that the generated export tables may name and that
// vbcall passes, returns and prints.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "literals.h"
#include "reference_host.h"
#include "usage_error.h"
#include "vbhost.h"

namespace vbcall {

template <VbElementType>
struct Type;

// The parsed value, or the UsageError that names the type and the text.
template <class T>
T required(std::optional<T> value, std::string_view type, const std::string& text) {
    if (!value)
        throw UsageError("malformed or out-of-range " + std::string(type) + " '" + text + "'");
    return *value;
}

// Formatted by hand rather than through the stream's locale facets: one result per line of
// standard input.
template <class T>
void printDecimal(T value, std::ostream& out) {
    char text[24];
    out.write(text, std::to_chars(text, text + sizeof text, value).ptr - text);
}

// A numeric type's values sit in a host array as they are passed.
template <class Self, class T>
struct NumericType {
    using Value = T;
    // The element an argument's text gives.
    static void store(vbhost::ReferenceHost& host, VbArrayRef array, int16_t index,
                      const std::string& text) {
        host.set<T>(array, index, Self::read(text));
    }
    static T element(const vbhost::ReferenceHost& host, VbArrayRef array, int16_t index) {
        return host.get<T>(array, index);
    }
};

template <>
struct Type<VB_ELEMENT_INTEGER> : NumericType<Type<VB_ELEMENT_INTEGER>, int16_t> {
    static constexpr std::string_view kName = "Integer";
    static Value read(const std::string& text) { return required(parseInteger(text), kName, text); }
    static void print(Value value, std::ostream& out) { printDecimal(value, out); }
};

template <>
struct Type<VB_ELEMENT_LONG> : NumericType<Type<VB_ELEMENT_LONG>, int32_t> {
    static constexpr std::string_view kName = "Long";
    static Value read(const std::string& text) { return required(parseLong(text), kName, text); }
    static void print(Value value, std::ostream& out) { printDecimal(value, out); }
};

template <>
struct Type<VB_ELEMENT_SINGLE> : NumericType<Type<VB_ELEMENT_SINGLE>, float> {
    static constexpr std::string_view kName = "Single";
    static Value read(const std::string& text) { return required(parseSingle(text), kName, text); }
    static void print(Value value, std::ostream& out) { out << formatSingle(value); }
};

template <>
struct Type<VB_ELEMENT_CURRENCY> : NumericType<Type<VB_ELEMENT_CURRENCY>, int64_t> {
    static constexpr std::string_view kName = "Currency";
    static Value read(const std::string& text) {
        return required(parseCurrency(text), kName, text);
    }
    static void print(Value value, std::ostream& out) { out << formatCurrency(value); }
};

// Passed by value as its NUL-terminated bytes; an array element holds them as a host string.
template <>
struct Type<VB_ELEMENT_STRING> {
    using Value = const char*;
    static constexpr std::string_view kName = "String";
    // A String holds at most 65535 bytes, as an array element or passed by value alike; the
    // value points into text.
    static Value read(const std::string& text) {
        if (text.size() > UINT16_MAX)
            throw UsageError("String of " + std::to_string(text.size()) +
                             " bytes: a String holds at most 65535");
        return text.c_str();
    }
    static void print(std::string_view value, std::ostream& out) { out << value; }
    static void print(Value value, std::ostream& out) {
        if (value) out << value;  // a null result prints as the empty string
    }
    static void store(vbhost::ReferenceHost& host, VbArrayRef array, int16_t index,
                      const std::string& text) {
        read(text);
        host.setString(array, index, text);
    }
    static std::string element(const vbhost::ReferenceHost& host, VbArrayRef array, int16_t index) {
        return host.getString(array, index).value_or("");
    }
};

// f(Type<type>{}): what is done for every type, written once.
template <class F>
decltype(auto) withType(VbElementType type, F&& f) {
    switch (type) {
        case VB_ELEMENT_INTEGER:
            return f(Type<VB_ELEMENT_INTEGER>{});
        case VB_ELEMENT_LONG:
            return f(Type<VB_ELEMENT_LONG>{});
        case VB_ELEMENT_SINGLE:
            return f(Type<VB_ELEMENT_SINGLE>{});
        case VB_ELEMENT_CURRENCY:
            return f(Type<VB_ELEMENT_CURRENCY>{});
        case VB_ELEMENT_STRING:
            return f(Type<VB_ELEMENT_STRING>{});
    }
    throw std::logic_error("no such type");
}

// An argument: a value of one of the types, or a host array by reference.
using Argument = std::variant<Type<VB_ELEMENT_INTEGER>::Value, Type<VB_ELEMENT_LONG>::Value,
                              Type<VB_ELEMENT_SINGLE>::Value, Type<VB_ELEMENT_CURRENCY>::Value,
                              Type<VB_ELEMENT_STRING>::Value, VbArrayRef>;
// A result: none (a Sub) or a value of one of the types.
using Result = std::variant<std::monostate, Type<VB_ELEMENT_INTEGER>::Value,
                            Type<VB_ELEMENT_LONG>::Value, Type<VB_ELEMENT_SINGLE>::Value,
                            Type<VB_ELEMENT_CURRENCY>::Value, Type<VB_ELEMENT_STRING>::Value>;

}  // namespace vbcall
