// LOADHOSTSTRING and STOREHOSTSTRING as SORTSTRING uses them.
#include <functional>
#include <random>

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

// Records the order of the service calls as letters (B bounds, E element, R read, Z resize,
// T text) and passes each on to the reference host.
std::string calls;
const VbHostServices* recorded = nullptr;
const VbHostServices kRecording = {
    [](VbArrayRef a, int16_t d) {
        calls += 'B';
        return recorded->HOSTARRAYBOUNDS(a, d);
    },
    [](VbArrayRef a, int16_t c, const int16_t* i) {
        calls += 'E';
        return recorded->HOSTARRAYELEMENT(a, c, i);
    },
    [](void* e, uint16_t* n) {
        calls += 'R';
        return recorded->HOSTSTRINGREAD(e, n);
    },
    [](void* e, uint16_t n) {
        calls += 'Z';
        return recorded->HOSTSTRINGRESIZE(e, n);
    },
    [](void* e) {
        calls += 'T';
        return recorded->HOSTSTRINGTEXT(e);
    },
};

TEST_F(StringTransferTest, EveryResizeAnswerKeepsTheStringsAndWritesNothingPastOne) {
    // Resize answers as hosts give them: the length afterwards (the new one when the resize
    // takes), a constant, one more than asked.
    std::mt19937 rng(std::random_device{}());
    const auto random_answer = uint16_t(100 + rng() % (0xFFFF - 100));
    struct Host {
        std::string name;
        std::function<uint16_t(uint16_t, uint16_t)> answer;  // empty: the length afterwards
    } hosts[] = {
        {"the new length", {}},
        {"0", [](uint16_t, uint16_t) { return uint16_t(0); }},
        {"A5A5h", [](uint16_t, uint16_t) { return uint16_t(0xA5A5); }},
        {"the new length + 1", [](uint16_t asked, uint16_t) { return uint16_t(asked + 1); }},
        {"FFFFh", [](uint16_t, uint16_t) { return uint16_t(0xFFFF); }},
        {"random " + std::to_string(random_answer),
         [=](uint16_t, uint16_t) { return random_answer; }},
    };
    const std::string z40(40, 'z');
    // The empty last string would take the 40 bytes if a resize that did not take were
    // written: past the end of the host's slots (ASan).
    const Strings in = {z40, std::nullopt, "d", "c", ""};
    struct Resize {
        bool takes;
        Strings expected;
    } resizes[] = {
        {true, {"", "", "c", "d", z40}},
        // Only where the string already has the new length do its bytes change.
        {false, {z40, std::nullopt, "c", "d", ""}},
    };
    const Strings sorted = {"", "", "c", "d", z40};
    for (const auto& h : hosts) {
        for (const auto& r : resizes) {
            VbArrayRef a = makeStrings(in);
            host.faults() = {};
            host.faults().resize_keeps_length = !r.takes;
            host.faults().resize_answer = h.answer;
            recorded = &services();
            calls.clear();
            VbSetHostServices(&kRecording);
            SORTSTRING(a);
            // Publishing again puts the host's own services back in place of the recorder.
            host.unpublish();
            host.publish();
            host.faults() = {};
            const std::string what = h.name + (r.takes ? ", resize takes" : ", resize does not");
            EXPECT_EQ(strings(a), r.expected) << what;

            // Bounds twice, element and read per string out; per string back its element and
            // resize, then (when there are bytes) the text where the answer is the new length,
            // else a read to learn the length, and the text only when it is the new one.
            std::string expected_calls = "BB";
            for (size_t i = 0; i < in.size(); ++i) expected_calls += "ER";
            for (size_t i = 0; i < in.size(); ++i) {
                const auto n = uint16_t(sorted[i]->size());
                const auto before = uint16_t(in[i] ? in[i]->size() : 0);
                const uint16_t afterwards = r.takes ? n : before;
                expected_calls += "EZ";
                if (n == 0) continue;
                const uint16_t answer = h.answer ? h.answer(n, afterwards) : afterwards;
                if (answer != n) expected_calls += 'R';
                if (afterwards == n) expected_calls += 'T';
            }
            EXPECT_EQ(calls, expected_calls) << what;
        }
    }
}

TEST_F(StringTransferTest, AnElementTheHostCannotGiveTextForIsNotWritten) {
    VbArrayRef a = makeStrings({"bb", "a"});
    // With no text address the resize has happened but nothing is written.
    host.faults().null_write_text = true;
    SORTSTRING(a);
    host.faults() = {};
    EXPECT_EQ(strings(a), (Strings{"b", "a\0"s}));
}

}  // namespace
}  // namespace listlib_test
