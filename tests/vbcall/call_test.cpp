// One call as a line of standard input gives it, in process: the array a line's call makes
// goes with the line, whether the call was made or a word of it was refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "call.h"
#include "module_info.h"
#include "reference_host.h"

namespace {

TEST(Call, ALineHoldsItsArrayOnlyWhileItRuns) {
    const vbcall::Module* listlib = vbcall::findModule("LISTLIB");
    ASSERT_NE(listlib, nullptr);
    vbhost::ReferenceHost host;
    host.publish();
    struct Case {
        std::vector<std::string> words;
        bool refused;
    } cases[] = {
        {{"SORTSTRING", "b", "a"}, false},
        {{"SORTINTEGER", "3", "1"}, false},
        {{"SUMLONG", "1", "2"}, false},
        {{"SORTINTEGER", "1", "x"}, true},  // refused after the array was made
    };
    for (int round = 0; round < 2000; ++round) {
        for (const auto& c : cases) {
            std::ostringstream out;
            const auto args = std::span(c.words).subspan(1);
            if (c.refused) {
                EXPECT_THROW(vbcall::runCall(*listlib, c.words[0], args, {}, host, out),
                             vbcall::UsageError);
            } else {
                vbcall::runCall(*listlib, c.words[0], args, {}, host, out);
            }
            ASSERT_EQ(host.arraysHeld(), 0u) << c.words[0] << ", round " << round;
        }
    }
}

}  // namespace
