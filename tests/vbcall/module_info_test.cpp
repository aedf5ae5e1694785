#include "module_info.h"

#include <gtest/gtest.h>

#include "call.h"

namespace {

using vbcall::VbType;

constexpr const char* kDef =
    "LIBRARY DEMOLIB\nDESCRIPTION 'DEMOLIB.DLL'\nEXPORTS\n"
    "    SORTINTEGER @2\n    LOGN @3\n    EXIST @4\n";
constexpr const char* kBas =
    "' demo\n"
    "Declare Sub SORTINTEGER Lib \"DEMOLIB.DLL\" (A() As Integer)\n"
    "Declare Function LOGN Lib \"DEMOLIB.DLL\" (ByVal A As Single, ByVal B As Single) As Single\n"
    "Declare Function EXIST Lib \"DEMOLIB.DLL\" (ByVal Name As String) As Integer\n";

TEST(ModuleInfo, ReadsExportTableAndDeclarations) {
    auto m = vbcall::parseModule(kDef, kBas);
    EXPECT_EQ(m.name, "DEMOLIB");
    EXPECT_EQ(m.description, "DEMOLIB.DLL");
    ASSERT_EQ(m.exports.size(), 3u);

    const auto* sort = m.find("sortinteger");
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->ordinal, 2);
    EXPECT_FALSE(sort->declaration.result);
    ASSERT_EQ(sort->declaration.parameters.size(), 1u);
    EXPECT_TRUE(sort->declaration.parameters[0].array);

    const auto* logn = m.find("@3");
    ASSERT_NE(logn, nullptr);
    EXPECT_EQ(logn->name, "LOGN");
    EXPECT_EQ(logn->declaration.result, VbType::Single);
    EXPECT_EQ(logn->declaration.parameters.size(), 2u);

    EXPECT_EQ(m.find("@5"), nullptr);
    EXPECT_EQ(m.find("@x"), nullptr);
    EXPECT_EQ(m.find("NOSUCH"), nullptr);
}

TEST(ModuleInfo, RejectsMalformedFiles) {
    const char* bad[][2] = {
        {"LIBRARY X\nEXPORTS\n    F @2\n", ""},  // no declaration for F
        {"LIBRARY X\nEXPORTS\n    F @2\n", "Declare Function F Lib \"X\" () As Double\n"},
        {"LIBRARY X\nEXPORTS\n    F @2\n", "Declare Sub F Lib \"X\" () As Integer\n"},
        {"LIBRARY X\nEXPORTS\nF\n", ""},
    };
    for (const auto& files : bad)
        EXPECT_THROW(vbcall::parseModule(files[0], files[1]), std::runtime_error);
}

TEST(ModuleInfo, EveryEmbeddedModuleDeclaresEveryExport) {
    for (const auto& m : vbcall::allModules()) {
        EXPECT_EQ(m.description, m.name + ".DLL");
        for (const auto& e : m.exports) EXPECT_EQ(e.declaration.name, e.name);
    }
}

TEST(SplitWords, QuotesKeepSpacesAndMakeEmptyStrings) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"EXIST \"\"", {"EXIST", ""}},
        {"  EXIST \"C:\\My Docs\\*.*\"  ", {"EXIST", "C:\\My Docs\\*.*"}},
        {"PEEK &H40 &H13", {"PEEK", "&H40", "&H13"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(vbcall::splitWords(c.line), c.words) << c.line;
    EXPECT_THROW(vbcall::splitWords("EXIST \"open"), vbcall::UsageError);
}

}  // namespace
