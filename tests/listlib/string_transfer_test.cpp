// LOADHOSTSTRING and STOREHOSTSTRING as SORTSTRING uses them.
#include "listlib_fixture.h"

namespace listlib_test {
namespace {

using namespace std::string_literals;
using StringTransferTest = ListlibTest;

TEST_F(StringTransferTest, BytesAfterANulAreCarriedBothWays) {
    VbArrayRef a = makeStrings({"b\0a"s, "a\0\0"s, "\0"s, "a"s, "\0\0"s});
    SORTSTRING(a);
    EXPECT_EQ(strings(a), (Strings{"\0"s, "\0\0"s, "a"s, "a\0\0"s, "b\0a"s}));
}

TEST_F(StringTransferTest, ServiceCallsAreOnePerElementAndNoTextCallForAnEmptyString) {
    VbArrayRef a = makeStrings({"b", "", "ab", std::nullopt, "a"});
    SORTSTRING(a);
    // The null string loads as empty and goes back as the empty string: a resize to 0 and
    // no text call, like the other empty one.
    EXPECT_EQ(strings(a), (Strings{"", "", "a", "ab", "b"}));
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{2, 10, 5, 5, 3}));
}

TEST_F(StringTransferTest, ANullTextReadsAsTheEmptyString) {
    VbArrayRef a = makeStrings({"b", "a"});
    host.faults().null_text = true;
    SORTSTRING(a);
    host.faults().null_text = false;
    EXPECT_EQ(strings(a), (Strings{"", ""}));
    EXPECT_EQ(host.counts().text, 0u);
}

TEST_F(StringTransferTest, AnAlreadySortedArrayIsRewrittenElementByElement) {
    VbArrayRef a = makeStrings({"a", "b", "c"});
    SORTSTRING(a);
    EXPECT_EQ(strings(a), (Strings{"a", "b", "c"}));
    EXPECT_EQ(host.counts().resize, 3u);
    EXPECT_EQ(host.counts().text, 3u);
}

TEST_F(StringTransferTest, AStringOfUpTo32750BytesSortsLongerOnesLeaveTheArrayAlone) {
    struct Case {
        size_t length;
        bool sorted;
    } cases[] = {{32750, true}, {32751, false}, {65535, false}};
    for (const auto& c : cases) {
        std::string big(c.length, 'z');
        big[100] = '\0';
        VbArrayRef a = makeStrings({big, "m", "a"});
        host.counts() = {};
        SORTSTRING(a);
        Strings expected = c.sorted ? Strings{"a", "m", big} : Strings{big, "m", "a"};
        EXPECT_EQ(strings(a), expected) << c.length;
        if (!c.sorted) {
            EXPECT_EQ(host.counts().resize, 0u) << c.length;
        }
    }
}

// The old runtime answered a resize with 0 rather than the new length; such a host still
// gets its strings written.
uint16_t (*referenceResize)(void*, uint16_t) = nullptr;
uint16_t resizeAnsweringZero(void* element, uint16_t length) {
    referenceResize(element, length);
    return 0;
}

TEST_F(StringTransferTest, AHostAnsweringZeroToAResizeIsWrittenAsUsual) {
    VbArrayRef a = makeStrings({"bb", "", "a"});
    VbHostServices zeroAnswers = *host.services();
    referenceResize = zeroAnswers.HOSTSTRINGRESIZE;
    zeroAnswers.HOSTSTRINGRESIZE = resizeAnsweringZero;
    const VbHostServices* previous = VbSetHostServices(&zeroAnswers);
    SORTSTRING(a);
    VbSetHostServices(previous);
    EXPECT_EQ(strings(a), (Strings{"", "a", "bb"}));
}

TEST_F(StringTransferTest, AnElementTheHostCannotResizeOrGiveTextForIsNotWritten) {
    // A resize that does not take would have the bytes written past the host's string.
    VbArrayRef a = makeStrings({"bb", "a"});
    host.faults().resize_keeps_length = true;
    SORTSTRING(a);
    host.faults() = {};
    EXPECT_EQ(strings(a), (Strings{"bb", "a"}));
    EXPECT_EQ(host.counts().text, 0u);

    // With no text address the resize has happened but nothing is written.
    host.faults().null_write_text = true;
    SORTSTRING(a);
    host.faults() = {};
    EXPECT_EQ(strings(a), (Strings{"b", "a\0"s}));
}

}  // namespace
}  // namespace listlib_test
