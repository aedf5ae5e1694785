// vbcall as a user runs it: the built binary, its output and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>

// A command line written in UTF-8, run from its UTF-16 form: std::system would hand cmd the
// ANSI code page's look-alikes. The program's exit code comes back as it is.
int run(const std::string& command) {
    std::wstring wide(command.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, command.data(), static_cast<int>(command.size()),
                            wide.data(), static_cast<int>(wide.size()))));
    return _wsystem(wide.c_str());
}
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
int run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The peak resident size of vbcall reading its standard input from the file, in kilobytes.
long peakKilobytes(const std::vector<std::string>& args, const std::filesystem::path& input) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(VB_VBCALL_PATH)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Memory a sanitizer holds back once freed would count as held.
    std::string asan = "ASAN_OPTIONS=";
    if (const char* options = std::getenv("ASAN_OPTIONS")) asan += std::string(options) + ":";
    asan += "quarantine_size_mb=0";
    std::vector<char*> env{asan.data()};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(*e);
    env.push_back(nullptr);
    pid_t child;
    if (posix_spawn(&child, VB_VBCALL_PATH, &files, nullptr, argv.data(), env.data()) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&files);
    int status;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status))
        return -1;
    return usage.ru_maxrss;
}
#endif

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Text as the program wrote it, with Windows' line ends read as plain ones (and no byte 1Ah
// taken for the end, as text mode would).
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// args is a word list written by the test itself, in UTF-8, read alike by sh and by cmd.
Outcome vbcall(const std::string& args, const std::string& input = "",
               std::filesystem::path program = VB_VBCALL_PATH) {
    const TempFolder dir;
    std::ofstream(dir.path() / "in", std::ios::binary) << input;
    const std::string command =
        program.make_preferred().string() + " " + args + " <" + (dir.path() / "in").string() +
        " >" + (dir.path() / "out").string() + " 2>" + (dir.path() / "err").string();
    const int status = run(command);
    return {status, slurp(dir.path() / "out"), slurp(dir.path() / "err")};
}

// A file where a folder belongs, and a folder that is not there.
const std::string kNotAFolder = std::filesystem::path(VB_VBCALL_PATH).make_preferred().string();
const std::string kNoFolder = kNotAFolder + "-missing";

TEST(CommandLine, BadInputIsRefusedWithStatusTwoAndOneLine) {
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"NOSUCH F", "unknown library 'NOSUCH'"},
        {"--bogus CALCLIB F", "unknown option --bogus"},
        {"CALCLIB NOSUCH 1", "CALCLIB has no export 'NOSUCH'"},
        {"CALCLIB @99 1", "CALCLIB has no export '@99'"},
        {"CALCLIB FACTORIAL", "FACTORIAL takes 1 argument(s), 0 given"},
        {"CALCLIB LOGN 1 2 3", "LOGN takes 2 argument(s), 3 given"},
        {"CALCLIB FACTORIAL 40000", "malformed or out-of-range Integer '40000'"},
        {"CALCLIB ARCSIN zero", "malformed or out-of-range Single 'zero'"},
        {"LISTLIB SORTCURRENCY 1.23456", "malformed or out-of-range Currency '1.23456'"},
        {"--first 32767 LISTLIB SORTINTEGER 1 2", "too many elements"},
        {"--first x LISTLIB SORTINTEGER 1", "--first takes an index"},
        {"--dos-version 6 DRIVELIB DOSVERSION", "--dos-version takes M.NN"},
        {"CALCLIB FACTORIAL +-5", "malformed or out-of-range Integer '+-5'"},
        {"CALCLIB ARCSIN +-0.5", "malformed or out-of-range Single '+-0.5'"},
        {"--first +-1 LISTLIB SORTINTEGER 1", "--first takes an index"},
        {"--drive F:=" + kNoFolder + " DRIVELIB DOSVERSION", "cannot map drive F:"},
        {"--drive F:=" + kNotAFolder + " DRIVELIB DOSVERSION", "cannot map drive F:"},
#ifndef _WIN32
        // A command line of cmd ends at a newline.
        {"CALCLIB FACTORIAL \"4\n2\"", "malformed or out-of-range Integer '4\\n2'"},
#endif
    };
    for (const auto& c : cases) {
        auto o = vbcall(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << ": " << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.args << ": " << o.err;
    }
}

// vbcall copied into a folder of its own with the platform beside it, where CALCLIB is a file
// that is no library: a failure no input of vbcall's causes.
class UnloadableCalclib {
  public:
    UnloadableCalclib() {
        const std::filesystem::path built(VB_VBCALL_PATH);
#ifdef _WIN32
        const auto bin = dir_.path(), lib = dir_.path();
        const char *platform = "VDM.DLL", *calclib = "CALCLIB.DLL";
        const auto builtLib = built.parent_path();
#else
        const auto bin = dir_.path() / "bin", lib = dir_.path() / "lib";
        const char *platform = "libvdm.so.1", *calclib = "libcalclib.so";
        const auto builtLib = built.parent_path().parent_path() / "lib";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(lib);
#endif
        std::filesystem::copy_file(built, bin / built.filename());
        std::filesystem::copy_file(builtLib / platform, lib / platform);
        std::ofstream(lib / calclib) << "no library";
        program_ = bin / built.filename();
    }
    const std::filesystem::path& program() const {
        return program_;
    }

  private:
    const TempFolder dir_;
    std::filesystem::path program_;
};

// A call vbcall could not make ends with status 2 from the command line and from standard
// input alike, whether the input was bad or the failure unexpected; the other lines still run.
TEST(CommandLine, ACallThatCannotBeMadeEndsWithStatusTwoInBothForms) {
    const UnloadableCalclib unloadable;
    const std::filesystem::path built(VB_VBCALL_PATH);
    struct Case {
        std::filesystem::path program;
        std::string args, input, out, err;
    } cases[] = {
        {built, "CALCLIB FACTORIAL x", "", "", "vbcall: malformed or out-of-range Integer 'x'"},
        {built, "CALCLIB", "FACTORIAL x\nFACTORIAL 3\n", "6\n",
         "vbcall: line 1: malformed or out-of-range Integer 'x'"},
        {unloadable.program(), "CALCLIB FACTORIAL 3", "", "", "vbcall: cannot load CALCLIB"},
        {unloadable.program(), "CALCLIB", "# a comment\nFACTORIAL 3\n", "",
         "vbcall: line 2: cannot load CALCLIB"},
    };
    for (const auto& c : cases) {
        auto o = vbcall(c.args, c.input, c.program);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, c.out) << c.args;
        EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << c.args << ": " << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.args << ": " << o.err;
    }
}

// An argument holding a NUL byte, which only standard input can give, is refused whole with
// nothing called: a library would see only the bytes before it.
TEST(CommandLine, AnArgumentHoldingANulByteIsRefused) {
    using namespace std::string_literals;
    struct Case {
        const char* library;
        std::string input, out, err;
    } cases[] = {
        // The sort is not made; the next line's sum is.
        {"LISTLIB", "SORTSTRING b \"a\0z\" c\nSUMINTEGER 1 2\n"s, "3\n", "line 1: argument 2"},
        // Cut at the NUL, the name would be C:\ and found.
        {"DRIVELIB", "EXIST \"C:\\\0x\"\nDOSVERSION\n"s, "622\n", "line 1: argument 1"},
        // The POKE is not made: the screen's first byte is still a space.
        {"MEMIOLIB", "POKE &HB800 0 \"A\0\"\nPEEK &HB800 0\n"s, "32\n", "line 1: argument 3"},
    };
    for (const auto& c : cases) {
        auto o = vbcall(c.library, c.input);
        EXPECT_EQ(o.status, 2) << c.library;
        EXPECT_EQ(o.out, c.out) << c.library;
        EXPECT_EQ(o.err, "vbcall: " + c.err + " holds a NUL byte\n") << c.library;
    }
}

TEST(CommandLine, AStringOverTheLongestIsBadInputToo) {
    const std::string longest(65535, 'a'), over(65536, 'a');
    const std::string refused = "String of 65536 bytes: a String holds at most 65535\n";
    struct Case {
        std::string args, input, out, err;
    } cases[] = {
        // One bad line among good ones: one line on standard error, the others still run.
        {"DRIVELIB", "EXIST " + longest + "\nEXIST " + over + "\nDOSVERSION\n", "0\n622\n",
         "vbcall: line 2: " + refused},
        {"LISTLIB", "SORTSTRING b " + over + "\n", "", "vbcall: line 1: " + refused},
#ifndef _WIN32
        // Windows' command lines hold at most 32767 characters.
        {"LISTLIB SORTSTRING " + over, "", "", "vbcall: " + refused},
#endif
    };
    for (const auto& c : cases) {
        auto o = vbcall(c.args, c.input);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, c.out) << c.args;
        EXPECT_EQ(o.err, c.err) << c.args;
    }
}

TEST(CommandLine, ControlCharactersInAnErrorAreWrittenOnItsOneLine) {
    auto o = vbcall("CALCLIB", "FACTORIAL 4\a2\nFACTORIAL \x1B[2J\nFACTORIAL 3\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "6\n");
    EXPECT_EQ(o.err,
              "vbcall: line 1: malformed or out-of-range Integer '4\\x072'\n"
              "vbcall: line 2: malformed or out-of-range Integer '\\x1B[2J'\n");
}

// Every byte of standard input is read, a 1Ah too (Windows' text mode ended the input there,
// with status 0); lines may end in CR LF.
TEST(CommandLine, StandardInputIsReadToItsLastByte) {
    auto o = vbcall("LISTLIB", "SORTSTRING b a\r\nSORTSTRING \x1A c\nSUMINTEGER 1 2\r\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "a\nb\n\x1A\nc\n3\n");
}

// Arguments come as the command line holds them. On Windows a library gets them in the
// ANSI code page, and one that does not fit is refused: as its look-alike, or as the '?'
// that is a wildcard to a DOS search, it would name other files. A drive's folder keeps
// every character.
TEST(CommandLine, ArgumentsReachTheLibraryAsTyped) {
    const TempFolder dir;
    const std::filesystem::path folder = dir.path() / std::filesystem::path(u8"jos\u00E9");
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "A.TXT") << "a";
    const auto utf8 = folder.u8string();
    const std::string drive = "--drive D:=\"" + std::string(utf8.begin(), utf8.end()) + "\" ";
    const std::string snowman = "D:\\\u2603.TXT";  // not in any ANSI code page
    EXPECT_EQ(vbcall(drive + "DRIVELIB EXIST D:\\A.TXT").out, "-1\n");
    auto o = vbcall(drive + "DRIVELIB EXIST " + snowman);
#ifdef _WIN32
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "vbcall: '" + snowman + "' has characters outside the ANSI code page (" +
                         std::to_string(GetACP()) + ")\n");
#else
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "0\n");  // the name as it is: no such file
#endif
    // A letter the code page has reaches the library as its one byte there.
    o = vbcall("LISTLIB SORTSTRING \u00E9 e");
    EXPECT_EQ(o.status, 0) << o.err;
#ifdef _WIN32
    if (GetACP() == 1252) {
        EXPECT_EQ(o.out, "e\n\xE9\n");
    }
#else
    EXPECT_EQ(o.out, "e\n\u00E9\n");
#endif
}

TEST(CommandLine, CallsAndPrintsInTheDeclaredTypes) {
    struct Case {
        const char* args;
        const char* out;
    } cases[] = {
        {"CALCLIB FACTORIAL 7", "5040\n"},
        {"calclib @18 0.5", "0.5235988\n"},
        {"CALCLIB COSEC -0", "-inf\n"},
        {"CALCLIB LOGN 8 2", "3\n"},
        {"--first -10 LISTLIB SORTINTEGER 3 1 0xFFFF", "-1\n1\n3\n"},
        {"LISTLIB SUMLONG 16777216 1 1", "16777216\n"},
        {"LISTLIB SUMINTEGER", "0\n"},
        {"LISTLIB SORTSINGLE 2.5 -1 inf -inf", "-inf\n-1\n2.5\ninf\n"},
        {"LISTLIB SORTCURRENCY -0.0001 -922337203685477.5808 0",
         "-922337203685477.5808\n-0.0001\n0\n"},
        {"LISTLIB SORTSTRING b B a \"\" ab", "\nB\na\nab\nb\n"},
    };
    for (const auto& c : cases) {
        auto o = vbcall(c.args);
        EXPECT_EQ(o.status, 0) << c.args << ": " << o.err;
        EXPECT_EQ(o.out, c.out) << c.args;
    }
}

TEST(CommandLine, StandardInputRunsEveryLineInOneProcess) {
    auto o = vbcall("MEMIOLIB", "POKE &HB800 0 &H1241\n# a comment\n\nPEEK &HB800 0\nPEEK 1\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "65\n");
    EXPECT_NE(o.err.find("line 5: PEEK takes 2 argument(s), 1 given"), std::string::npos) << o.err;
}

#ifndef _WIN32
// Each line's array is freed with the line: 2000 lines sorting 400 strings each peak within
// 4 MB of where 200 do (arrays that stayed would add about 30 MB).
TEST(CommandLine, StandardInputHoldsOneLinesArrayAtATime) {
    const TempFolder dir;
    std::string line = "SORTSTRING";
    for (unsigned i = 0; i < 400; ++i) line += " w" + std::to_string(i * 7919 % 400 + 100000);
    long peak[2];
    for (int run = 0; run < 2; ++run) {
        const auto input = dir.path() / std::to_string(run);
        std::ofstream lines(input, std::ios::binary);
        for (int n = 0; n < (run ? 2000 : 200); ++n) lines << line << '\n';
        lines.close();
        peak[run] = peakKilobytes({"LISTLIB"}, input);
        ASSERT_GT(peak[run], 0) << "run " << run;
    }
    EXPECT_LE(peak[1], peak[0] + 4096) << "200 lines: " << peak[0] << " KB";
}
#endif

TEST(CommandLine, ExportsListsTheTableAndDeclarations) {
    auto o = vbcall("--exports calclib");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("module CALCLIB\ndescription CALCLIB.DLL\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("@18 ARCSIN  Declare Function ARCSIN Lib \"CALCLIB.DLL\""),
              std::string::npos)
        << o.out;
    EXPECT_EQ(vbcall("--help").status, 0);
}

}  // namespace
