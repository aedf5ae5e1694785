#include "call.h"

#include <array>

#include "loaded_module.h"

namespace vbcall {
namespace {

// A fresh host array of the words, indexed from options.first, that goes with the line: a
// run of any length holds one at a time.
class LineArray {
  public:
    LineArray(vbhost::ReferenceHost& host, VbElementType type, std::span<const std::string> words,
              const CallOptions& options)
        : held_{host, create(host, type, words.size(), options)} {
        withType(type, [&]<class T>(T) {
            for (size_t i = 0; i < words.size(); ++i)
                T::store(host, ref(), static_cast<int16_t>(options.first + static_cast<int>(i)),
                         words[i]);
        });
    }
    LineArray(const LineArray&) = delete;
    LineArray& operator=(const LineArray&) = delete;
    VbArrayRef ref() const { return held_.array; }

  private:
    static VbArrayRef create(vbhost::ReferenceHost& host, VbElementType type, size_t count,
                             const CallOptions& options) {
        const int last = options.first + static_cast<int>(count) - 1;
        if (last > INT16_MAX) throw UsageError("too many elements for an array from --first");
        if (count == 0) return host.createArray(type, 1, 0);
        return host.createArray(type, options.first, static_cast<int16_t>(last));
    }
    // Freed with its member, so also when a word cannot be stored.
    struct Held {
        vbhost::ReferenceHost& host;
        VbArrayRef array;
        ~Held() { host.destroyArray(array); }
    } held_;
};

void printArray(vbhost::ReferenceHost& host, VbElementType type, VbArrayRef array,
                std::ostream& out) {
    withType(type, [&]<class T>(T) {
        for (int i = host.first(array); i <= host.last(array); ++i) {
            T::print(T::element(host, array, static_cast<int16_t>(i)), out);
            out << '\n';
        }
    });
}

void printResult(VbElementType type, const Result& result, std::ostream& out) {
    withType(type, [&]<class T>(T) {
        T::print(std::get<typename T::Value>(result), out);
        out << '\n';
    });
}

}  // namespace

void runCall(const Module& module, std::string_view function, std::span<const std::string> args,
             const CallOptions& options, vbhost::ReferenceHost& host, std::ostream& out) {
    // No argument holds a NUL byte: a String passes as NUL-terminated bytes, and the library
    // would see only those before it.
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i].find('\0') != std::string::npos)
            throw UsageError("argument " + std::to_string(i + 1) + " holds a NUL byte");
    const Export* e = module.find(function);
    if (!e) throw UsageError(module.name + " has no export '" + std::string(function) + "'");

    if (e->parameters.size() == 1 && e->parameters[0].array) {
        VbElementType type = e->parameters[0].type;
        const LineArray line(host, type, args, options);
        const VbArrayRef array = line.ref();
        const Argument argument = array;
        Result result = e->call(exportAddress(module, *e), {&argument, 1});
        if (e->result)
            printResult(*e->result, result, out);
        else
            printArray(host, type, array, out);
        return;
    }

    if (args.size() != e->parameters.size())
        throw UsageError(e->name + " takes " + std::to_string(e->parameters.size()) +
                         " argument(s), " + std::to_string(args.size()) + " given");
    if (args.size() > kMaxArguments) throw std::logic_error("too many arguments");
    // On the stack: a call per line of standard input allocates nothing for its arguments.
    std::array<Argument, kMaxArguments> arguments;
    for (size_t i = 0; i < args.size(); ++i)
        arguments[i] = withType(e->parameters[i].type,
                                [&]<class T>(T) -> Argument { return T::read(args[i]); });
    Result result = e->call(exportAddress(module, *e), std::span(arguments).first(args.size()));
    if (e->result) printResult(*e->result, result, out);
}

void splitWords(std::string_view line, std::vector<std::string>& words) {
    // The C locale's white space, tested inline: every line of standard input is split.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    words.clear();
    size_t i = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) return;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw UsageError("unterminated quote");
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !blank(line[i])) ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
}

}  // namespace vbcall
