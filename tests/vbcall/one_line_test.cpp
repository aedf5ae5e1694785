/*
 * Checks that oneLine writes control characters as visible escapes and leaves other bytes alone.
 */
#include "one_line.h"

#include <gtest/gtest.h>

namespace {

TEST(OneLine, ControlCharactersAreEscapedAndNothingElse) {
    // std::string keeps all 8 bytes of the NUL case; a plain literal would end after "nul".
    struct Case {
        std::string text, line;
    } cases[] = {
        {"unknown library 'X'", "unknown library 'X'"},
        {"'4\n2'", "'4\\n2'"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1B[31m\x7F", "\\x1B[31m\\x7F"},
        {"C:\\dir\\jos\xC3\xA9 \xE9", "C:\\dir\\jos\xC3\xA9 \xE9"},  // backslashes, bytes above 7Fh
    };
    for (const auto& c : cases) EXPECT_EQ(vbcall::oneLine(c.text), c.line) << c.line;
}

}  // namespace
