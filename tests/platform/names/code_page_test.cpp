// Host names as the DOS shows them: a volume's label in the DOS's text.
#include <gtest/gtest.h>

#include <string>

#include "host/code_page.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

TEST(CodePageTest, AHostNameInTheDosTextIsUpperCaseAndHoldsNoStandIn) {
    const std::string name =
        "Donn\xC3\xA9"
        "es \xE2\x98\x83";  // "Données ☃" in UTF-8
#ifdef _WIN32
    if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is not 1252";
    // É in the code page; the snowman, which it lacks, as the character asked for, never
    // '?' nor a look-alike.
    EXPECT_EQ(vdm::upperDosText(name, '_'),
              "DONN\xC9"
              "ES _");
#else
    EXPECT_EQ(vdm::upperDosText(name, '_'),
              "DONN\xC3\xA9"
              "ES \xE2\x98\x83");
#endif
    EXPECT_EQ(vdm::upperDosText("work disk 1", '_'), "WORK DISK 1");
    EXPECT_EQ(vdm::upperDosText("", '_'), "");
}

}  // namespace
