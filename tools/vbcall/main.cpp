// vbcall: loads one of the libraries and calls an export the way a Visual Basic program
// would, from the command line or one call per line of standard input.
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "call.h"
#include "command_line.h"
#include "literals.h"
#include "loaded_module.h"
#include "module_info.h"
#include "one_line.h"
#include "reference_host.h"
#include "vdm.h"

namespace {

constexpr const char* kUsage =
    R"(usage: vbcall [--drive L:=FOLDER]... [--dos-version M.NN] [--first N] LIBRARY FUNCTION [ARG...]
       vbcall [options] LIBRARY          (calls from standard input, one a line: FUNCTION ARG...)
       vbcall --exports LIBRARY          (module name, description, ordinals, declarations)

LIBRARY   LISTLIB, CALCLIB, DRIVELIB or MEMIOLIB (any case)
FUNCTION  an export name or @ordinal
ARG       decimal, &HB800 or 0xB800; Single also inf, -inf, nan; Currency up to four places.
          For an array function the arguments are the elements, indexed from --first (0).
--drive L:=FOLDER     map drive letter L to a host folder
--dos-version M.NN    the DOS version to report (default 6.22)
--first N             the index of an array's first element (default 0)
--exports LIBRARY     print the module name, description, ordinals and declarations
--help                print this text
)";

using vbcall::UsageError;

void setDrive(const std::string& text) {
    if (text.size() < 4 || text[1] != ':' || text[2] != '=')
        throw UsageError("--drive takes L:=FOLDER, not '" + text + "'");
    if (!vbcall::mapDrive(text[0], text.substr(3)))
        throw UsageError("cannot map drive " + text.substr(0, 2) + " to '" + text.substr(3) + "'");
}

void setDosVersion(const std::string& text) {
    unsigned major = 0, minor = 0;
    const char* end = text.data() + text.size();
    auto [dot, e1] = std::from_chars(text.data(), end, major);
    bool ok = e1 == std::errc() && dot < end && *dot == '.' && end - dot == 3;
    if (ok) {
        auto [tail, e2] = std::from_chars(dot + 1, end, minor);
        ok = e2 == std::errc() && tail == end && major <= 255;
    }
    if (!ok) throw UsageError("--dos-version takes M.NN (6.22), not '" + text + "'");
    VdmSetDosVersion(major, minor);
}

const vbcall::Module& module(const std::string& name) {
    const vbcall::Module* m = vbcall::findModule(name);
    if (!m) throw UsageError("unknown library '" + name + "'");
    return *m;
}

void printExports(const vbcall::Module& m) {
    std::cout << "module " << m.name << "\ndescription " << m.description << '\n';
    for (const auto& [ordinal, name] : vbcall::exportTable(m)) {
        std::cout << '@' << ordinal << ' ' << name;
        if (const vbcall::Export* e = m.find(name)) std::cout << "  " << e->declaration;
        std::cout << '\n';
    }
}

// Every line runs in this process and task, so a search one EXIST starts the next continues.
int runLines(const vbcall::Module& m, const vbcall::CallOptions& options,
             vbhost::ReferenceHost& host) {
    int status = 0;
    std::string line;
    std::vector<std::string> words;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        try {
            vbcall::splitWords(line, words);
            if (words.empty() || words.front().starts_with('#')) continue;
            vbcall::runCall(m, words.front(), std::span(words).subspan(1), options, host,
                            std::cout);
        } catch (const std::exception& error) {
            std::cout.flush();
            std::cerr << "vbcall: line " << number << ": " << vbcall::oneLine(error.what()) << '\n';
            status = 2;
        }
    }
    return status;
}

int run(const std::vector<std::string>& args) {
    vbcall::CallOptions options;
    size_t i = 0;
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
        return args[++i];
    };
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (option == "--exports") {
            printExports(module(value(option)));
            return 0;
        } else if (option == "--drive") {
            setDrive(value(option));
        } else if (option == "--dos-version") {
            setDosVersion(value(option));
        } else if (option == "--first") {
            const std::string& text = value(option);
            const auto first = vbcall::parseInteger(text);
            if (!first)
                throw UsageError("--first takes an index from -32768 to 32767, not '" + text + "'");
            options.first = *first;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (i >= args.size()) throw UsageError("no LIBRARY given (see --help)");
    const vbcall::Module& m = module(args[i++]);

    vbhost::ReferenceHost host;
    host.publish();
    if (i >= args.size()) return runLines(m, options, host);
    std::vector<std::string> call;
    for (; i < args.size(); ++i) call.push_back(vbcall::libraryText(args[i]));
    vbcall::runCall(m, call.front(), std::span(call).subspan(1), options, host, std::cout);
    return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    vbcall::readInputAsBytes();
    // Output is buffered; only a person at a terminal needs it before the next line is read.
    std::ios::sync_with_stdio(false);
    if (!isatty(STDOUT_FILENO)) std::cin.tie(nullptr);
    // A call that could not be made ends with status 2, bad input or any other failure, as a
    // line of standard input that could not be called does.
    try {
        return run(vbcall::commandLineArguments(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "vbcall: " << vbcall::oneLine(error.what()) << '\n';
        return 2;
    }
}
