#include "module_info.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>
#include <stdexcept>

#include "embedded_modules.h"

namespace vbcall {
namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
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

VbType parseType(const std::string& name, const std::string& line) {
    static const std::pair<const char*, VbType> types[] = {{"Integer", VbType::Integer},
                                                           {"Long", VbType::Long},
                                                           {"Single", VbType::Single},
                                                           {"Currency", VbType::Currency},
                                                           {"String", VbType::String}};
    for (const auto& [text, type] : types)
        if (equalNoCase(name, text)) return type;
    throw std::runtime_error("unknown type '" + name + "' in: " + line);
}

Declaration parseDeclaration(const std::string& line) {
    static const std::regex declare(
        R"(^\s*Declare\s+(Sub|Function)\s+(\w+)\s+Lib\s+"[^"]*"\s*\(([^)]*(?:\(\)[^)]*)*)\)\s*(?:As\s+(\w+))?\s*$)",
        std::regex::icase);
    static const std::regex parameter(
        R"(^\s*(?:(ByVal|ByRef)\s+)?(\w+)\s*(\(\))?\s+As\s+(\w+)\s*$)", std::regex::icase);
    std::smatch m;
    if (!std::regex_match(line, m, declare)) throw std::runtime_error("not a declaration: " + line);
    Declaration d{m[2], {}, std::nullopt, line};
    bool function = equalNoCase(m[1].str(), "Function");
    if (function != m[4].matched) throw std::runtime_error("result type: " + line);
    if (function) d.result = parseType(m[4], line);
    std::string list = m[3];
    if (list.find_first_not_of(" \t") != std::string::npos) {
        size_t start = 0;
        while (true) {
            size_t comma = list.find(',', start);
            std::string item = list.substr(start, comma - start);
            std::smatch p;
            if (!std::regex_match(item, p, parameter))
                throw std::runtime_error("parameter '" + item + "' in: " + line);
            d.parameters.push_back({p[2], parseType(p[4], line), p[3].matched});
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return d;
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
    static const std::regex library(R"(^\s*LIBRARY\s+(\w+)\s*$)");
    static const std::regex description(R"(^\s*DESCRIPTION\s+'([^']*)'\s*$)");
    static const std::regex entry(R"(^\s+(\w+)\s+@(\d+)\s*$)");
    Module module;
    bool inExports = false;
    for (const auto& line : lines(def)) {
        std::smatch m;
        if (std::regex_match(line, m, library)) {
            module.name = m[1];
        } else if (std::regex_match(line, m, description)) {
            module.description = m[1];
        } else if (line.find_first_not_of(" \t") == std::string::npos || line[0] == ';') {
            continue;
        } else if (line.rfind("EXPORTS", 0) == 0) {
            inExports = true;
        } else if (inExports && std::regex_match(line, m, entry)) {
            module.exports.push_back({m[1], std::stoi(m[2]), {}});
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
