#include "call.h"

#include <array>
#include <charconv>

#include "invoke.h"
#include "literals.h"

namespace vbcall {
namespace {

template <class T>
T parsed(std::optional<T> value, VbType type, const std::string& text) {
    if (!value)
        throw UsageError("malformed or out-of-range " + std::string(typeName(type)) + " '" + text +
                         "'");
    return *value;
}

// A String holds at most 65535 bytes, as an array element or passed by value alike.
const std::string& stringArgument(const std::string& text) {
    if (text.size() > UINT16_MAX)
        throw UsageError("String of " + std::to_string(text.size()) +
                         " bytes: a String holds at most 65535");
    return text;
}

// Fills a fresh host array with the words, indexed from options.first.
VbArrayRef makeArray(vbhost::ReferenceHost& host, VbType type, std::span<const std::string> words,
                     const CallOptions& options) {
    const int last = options.first + static_cast<int>(words.size()) - 1;
    if (last > INT16_MAX) throw UsageError("too many elements for an array from --first");
    if (words.empty()) return host.createArray(type, 1, 0);
    VbArrayRef array = host.createArray(type, options.first, static_cast<int16_t>(last));
    for (size_t i = 0; i < words.size(); ++i) {
        auto index = static_cast<int16_t>(options.first + static_cast<int>(i));
        const std::string& w = words[i];
        switch (type) {
            case VbType::Integer:
                host.set<int16_t>(array, index, parsed(parseInteger(w), type, w));
                break;
            case VbType::Long:
                host.set<int32_t>(array, index, parsed(parseLong(w), type, w));
                break;
            case VbType::Single:
                host.set<float>(array, index, parsed(parseSingle(w), type, w));
                break;
            case VbType::Currency:
                host.set<int64_t>(array, index, parsed(parseCurrency(w), type, w));
                break;
            case VbType::String:
                host.setString(array, index, stringArgument(w));
                break;
        }
    }
    return array;
}

void printArray(vbhost::ReferenceHost& host, VbType type, VbArrayRef array, std::ostream& out) {
    for (int i = host.first(array); i <= host.last(array); ++i) {
        auto index = static_cast<int16_t>(i);
        switch (type) {
            case VbType::Integer:
                out << host.get<int16_t>(array, index);
                break;
            case VbType::Long:
                out << host.get<int32_t>(array, index);
                break;
            case VbType::Single:
                out << formatSingle(host.get<float>(array, index));
                break;
            case VbType::Currency:
                out << formatCurrency(host.get<int64_t>(array, index));
                break;
            case VbType::String:
                out << host.getString(array, index).value_or("");
                break;
        }
        out << '\n';
    }
}

void printResult(const Result& result, std::ostream& out) {
    std::visit(
        [&](auto value) {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, float>) {
                out << formatSingle(value) << '\n';
            } else if constexpr (!std::is_same_v<T, std::monostate>) {
                // Formatted by hand rather than through the stream's locale facets: one
                // result per line of standard input.
                char text[16];
                char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
                *end++ = '\n';
                out.write(text, end - text);
            }
        },
        result);
}

}  // namespace

void runCall(const Module& module, std::string_view function, std::span<const std::string> args,
             const CallOptions& options, vbhost::ReferenceHost& host, std::ostream& out) {
    const Export* e = module.find(function);
    if (!e) throw UsageError(module.name + " has no export '" + std::string(function) + "'");
    const Declaration& d = e->declaration;

    if (d.parameters.size() == 1 && d.parameters[0].array) {
        VbType type = d.parameters[0].type;
        VbArrayRef array = makeArray(host, type, args, options);
        const Argument argument = array;
        Result result = invoke(exportAddress(module, *e), d.result, {&argument, 1});
        if (d.result)
            printResult(result, out);
        else
            printArray(host, type, array, out);
        return;
    }

    if (args.size() != d.parameters.size())
        throw UsageError(e->name + " takes " + std::to_string(d.parameters.size()) +
                         " argument(s), " + std::to_string(args.size()) + " given");
    if (args.size() > kMaxArguments) throw std::logic_error("too many arguments");
    // On the stack: a call per line of standard input allocates nothing for its arguments.
    std::array<Argument, kMaxArguments> arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        switch (VbType type = d.parameters[i].type) {
            case VbType::Integer:
                arguments[i] = parsed(parseInteger(w), type, w);
                break;
            case VbType::Single:
                arguments[i] = parsed(parseSingle(w), type, w);
                break;
            case VbType::String:
                arguments[i] = stringArgument(w).c_str();
                break;
            default:
                throw UsageError(e->name + ": vbcall cannot pass a " + std::string(typeName(type)) +
                                 " by value");
        }
    }
    printResult(
        invoke(exportAddress(module, *e), d.result, std::span(arguments).first(args.size())), out);
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) return words;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw UsageError("unterminated quote");
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
}

}  // namespace vbcall
