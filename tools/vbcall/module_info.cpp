#include "module_info.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "embedded_modules.h"

namespace vbcall {
namespace {

// ASCII letters only, as export and module names are spelled; no locale is consulted.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperAscii(x) == upperAscii(y);
           });
}

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

VbType parseType(std::string_view name, const std::string& line) {
    static const std::pair<const char*, VbType> types[] = {{"Integer", VbType::Integer},
                                                           {"Long", VbType::Long},
                                                           {"Single", VbType::Single},
                                                           {"Currency", VbType::Currency},
                                                           {"String", VbType::String}};
    for (const auto& [text, type] : types)
        if (equalNoCase(name, text)) return type;
    throw std::runtime_error("unknown type '" + std::string(name) + "' in: " + line);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i == text.size()) return out;
        size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        out.push_back(text.substr(start, i - start));
    }
}

// [ByVal|ByRef] Name[()] As Type
Parameter parseParameter(std::string_view item, const std::string& line) {
    auto w = words(item);
    if (!w.empty() && (equalNoCase(w[0], "ByVal") || equalNoCase(w[0], "ByRef")))
        w.erase(w.begin());
    if (w.size() != 3 || !equalNoCase(w[1], "As") || w[0] == "()")
        throw std::runtime_error("parameter '" + std::string(item) + "' in: " + line);
    bool array = w[0].ends_with("()");
    std::string_view name = array ? w[0].substr(0, w[0].size() - 2) : w[0];
    return {std::string(name), parseType(w[2], line), array};
}

// Declare Sub|Function NAME Lib "FILE" (PARAMETERS) [As TYPE]
Declaration parseDeclaration(const std::string& line) {
    auto fail = [&]() -> Declaration { throw std::runtime_error("not a declaration: " + line); };
    size_t open = line.find('(');
    size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return fail();
    auto head = words(std::string_view(line).substr(0, open));
    auto tail = words(std::string_view(line).substr(close + 1));
    if (head.size() != 5 || !equalNoCase(head[0], "Declare") || !equalNoCase(head[3], "Lib") ||
        head[4].size() < 2 || head[4].front() != '"' || head[4].back() != '"')
        return fail();
    bool function = equalNoCase(head[1], "Function");
    if (!function && !equalNoCase(head[1], "Sub")) return fail();
    Declaration d{std::string(head[2]), {}, std::nullopt, line};
    if (function != !tail.empty()) throw std::runtime_error("result type: " + line);
    if (function) {
        if (tail.size() != 2 || !equalNoCase(tail[0], "As")) return fail();
        d.result = parseType(tail[1], line);
    }
    std::string_view list = std::string_view(line).substr(open + 1, close - open - 1);
    if (words(list).empty()) return d;
    while (true) {
        size_t comma = list.find(',');
        d.parameters.push_back(parseParameter(list.substr(0, comma), line));
        if (comma == std::string_view::npos) return d;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string_view typeName(VbType type) {
    switch (type) {
        case VbType::Integer:
            return "Integer";
        case VbType::Long:
            return "Long";
        case VbType::Single:
            return "Single";
        case VbType::Currency:
            return "Currency";
        case VbType::String:
            return "String";
    }
    return "?";
}

const Export* Module::find(std::string_view function) const {
    if (!function.empty() && function.front() == '@') {
        int ordinal = 0;
        auto tail = function.substr(1);
        auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), ordinal);
        if (ec != std::errc() || end != tail.data() + tail.size()) return nullptr;
        for (const auto& e : exports)
            if (e.ordinal == ordinal) return &e;
        return nullptr;
    }
    for (const auto& e : exports)
        if (equalNoCase(e.name, function)) return &e;
    return nullptr;
}

Module parseModule(std::string_view def, std::string_view bas) {
    Module module;
    bool inExports = false;
    for (const auto& line : lines(def)) {
        auto w = words(line);
        if (w.empty() || w[0].front() == ';') continue;
        if (w.size() == 2 && w[0] == "LIBRARY") {
            module.name = w[1];
        } else if (w[0] == "DESCRIPTION") {
            size_t open = line.find('\''), close = line.rfind('\'');
            if (close == open) throw std::runtime_error("module definition: " + line);
            module.description = line.substr(open + 1, close - open - 1);
        } else if (w.size() == 1 && w[0] == "EXPORTS") {
            inExports = true;
        } else if (inExports && w.size() == 2 &&
                   std::isspace(static_cast<unsigned char>(line[0])) && w[1].size() > 1 &&
                   w[1][0] == '@') {
            int ordinal = 0;
            auto digits = w[1].substr(1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
            if (ec != std::errc() || end != digits.data() + digits.size())
                throw std::runtime_error("module definition: " + line);
            module.exports.push_back({std::string(w[0]), ordinal, {}});
        } else {
            throw std::runtime_error("module definition: " + line);
        }
    }
    std::vector<Declaration> declarations;
    for (const auto& line : lines(bas)) {
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '\'') continue;
        declarations.push_back(parseDeclaration(line));
    }
    for (auto& e : module.exports) {
        auto d = std::find_if(declarations.begin(), declarations.end(),
                              [&](const Declaration& d) { return equalNoCase(d.name, e.name); });
        if (d == declarations.end()) throw std::runtime_error("no declaration for " + e.name);
        e.declaration = *d;
    }
    return module;
}

const std::vector<Module>& allModules() {
    static const std::vector<Module> modules = [] {
        std::vector<Module> out;
        for (const auto& m : embeddedModules()) out.push_back(parseModule(m.def, m.bas));
        return out;
    }();
    return modules;
}

const Module* findModule(std::string_view name) {
    for (const auto& m : allModules())
        if (equalNoCase(m.name, name)) return &m;
    return nullptr;
}

}  // namespace vbcall
