/*
 * Checks how vbcall's module table is searched and how an input line is cut into words. Modules
 * are found by name in any letter case, exports by name or by "@" and an ordinal, and the entries
 * found are compared with their declared types and Declare text. Word splitting is tested apart
 * from the table.
 */
#include "module_info.h"

#include <gtest/gtest.h>

#include "call.h"

namespace {

TEST(ModuleInfo, FindsExportsByNameOrOrdinalWithTheirDeclaredTypes) {
    const auto* listlib = vbcall::findModule("listlib");
    const auto* calclib = vbcall::findModule("CalcLib");
    ASSERT_NE(listlib, nullptr);
    ASSERT_NE(calclib, nullptr);
    EXPECT_EQ(listlib->name, "LISTLIB");
    EXPECT_EQ(calclib->description, "CALCLIB.DLL");
    EXPECT_EQ(vbcall::findModule("NOSUCH"), nullptr);

    const auto* sort = listlib->find("sortinteger");
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->ordinal, 3);
    EXPECT_FALSE(sort->result);
    ASSERT_EQ(sort->parameters.size(), 1u);
    EXPECT_EQ(sort->parameters[0].type, VB_ELEMENT_INTEGER);
    EXPECT_TRUE(sort->parameters[0].array);

    const auto* logn = calclib->find("@35");
    ASSERT_NE(logn, nullptr);
    EXPECT_EQ(logn->name, "LOGN");
    EXPECT_EQ(logn->result, VB_ELEMENT_SINGLE);
    ASSERT_EQ(logn->parameters.size(), 2u);
    EXPECT_EQ(logn->parameters[1].type, VB_ELEMENT_SINGLE);
    EXPECT_FALSE(logn->parameters[1].array);
    EXPECT_EQ(logn->declaration,
              "Declare Function LOGN Lib \"CALCLIB.DLL\" (ByVal A As Single, ByVal B As Single) "
              "As Single");

    // An ordinal must belong to the module and have nothing after it: "@35" finds LOGN, "@35x"
    // finds nothing.
    for (const char* missing : {"@36", "@1", "@x", "@", "@35x", "NOSUCH", ""})
        EXPECT_EQ(calclib->find(missing), nullptr) << missing;
}

TEST(ModuleInfo, EveryModuleDeclaresEachExportForItsDll) {
    for (const auto& m : vbcall::allModules()) {
        EXPECT_EQ(m.description, m.name + ".DLL");
        for (const auto& e : m.exports) {
            // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + a
            // string.
            std::string named = " ", ordinal = "@";
            // The leading space and the quoted DLL name pin the whole name, so a longer name that
            // merely ends in this one does not match.
            named.append(e.name).append(" Lib \"").append(m.description).append("\" (");
            ordinal.append(std::to_string(e.ordinal));
            EXPECT_NE(e.declaration.find(named), std::string::npos) << e.declaration;
            // Addresses are compared, so e must stay a reference into the table; if two exports
            // shared an ordinal, one of them would fail here.
            EXPECT_EQ(m.find(ordinal), &e) << m.name << " " << e.name;
        }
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
    // One vector for every line, as vbcall splits its standard input: no word of a line stays
    // for the next.
    std::vector<std::string> words;
    for (const auto& c : cases) {
        vbcall::splitWords(c.line, words);
        EXPECT_EQ(words, c.words) << c.line;
    }
    // A quote left open is refused, not closed at the end of the line.
    EXPECT_THROW(vbcall::splitWords("EXIST \"open", words), vbcall::UsageError);
}

}  // namespace
