// LOADHOSTSTRING and STOREHOSTSTRING as SORTSTRING uses them.
#include <cstring>
#include <functional>
#include <memory>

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
    // no read or text call, like the other empty one. Each of the others is read back after
    // its resize.
    EXPECT_EQ(strings(a), (Strings{"", "", "a", "ab", "b"}));
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{2, 10, 8, 5, 3}));
}

TEST_F(StringTransferTest, ANullTextReadsAsTheEmptyString) {
    VbArrayRef a = makeStrings({"b", "a"});
    host.faults().nullText = true;
    SORTSTRING(a);
    host.faults().nullText = false;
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
    // takes), the length asked whether it took or not, constants (among them the new length
    // of some strings and not of others), one more than asked.
    struct Host {
        std::string name;
        std::function<uint16_t(uint16_t, uint16_t)> answer;  // empty: the length afterwards
    } hosts[] = {
        {"the length afterwards", {}},
        {"the length asked", [](uint16_t asked, uint16_t) { return asked; }},
        {"0", [](uint16_t, uint16_t) { return uint16_t(0); }},
        {"A5A5h", [](uint16_t, uint16_t) { return uint16_t(0xA5A5); }},
        {"the new length + 1", [](uint16_t asked, uint16_t) { return uint16_t(asked + 1); }},
        {"FFFFh", [](uint16_t, uint16_t) { return uint16_t(0xFFFF); }},
        {"1", [](uint16_t, uint16_t) { return uint16_t(1); }},
        {"40", [](uint16_t, uint16_t) { return uint16_t(40); }},
        {"3C1Dh", [](uint16_t, uint16_t) { return uint16_t(0x3C1D); }},
    };
    const std::string z40(40, 'z');
    // The empty last string would take the 40 bytes if a resize that did not take were
    // written: past the end of the host's slots (ASan).
    const Strings in = {z40, std::nullopt, "d", "c", ""};
    // The calls (B bounds, E element, R read, Z resize, T text): bounds twice, then element
    // and read per string out; per string back its element and resize, then, when it has
    // bytes, a read to learn the length, whatever the resize answered, and the text only when
    // the length is the new one. Back, the sorted strings have 0, 0, 1, 1 and 40 bytes.
    const std::string out = "BBERERERERER";
    struct Resize {
        bool takes;
        Strings expected;
        std::string back;
    } resizes[] = {
        {true, {"", "", "c", "d", z40}, "EZEZEZRTEZRTEZRT"},
        // Only where the string already has the new length do its bytes change: "c" and "d"
        // where "d" and "c" were; the 40 bytes find the empty string's 0 and are not written.
        {false, {z40, std::nullopt, "c", "d", ""}, "EZEZEZRTEZRTEZR"},
    };
    for (const auto& h : hosts) {
        for (const auto& r : resizes) {
            VbArrayRef a = makeStrings(in);
            host.faults() = {};
            host.faults().resizeKeepsLength = !r.takes;
            host.faults().resizeAnswer = h.answer;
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
            EXPECT_EQ(calls, out + r.back) << what;
        }
    }
}

// A host whose strings are each a heap block of exactly their length, and whose resize
// answers the length asked without changing anything: a write of the new bytes lands past
// the block (ASan), and changes the string.
struct LyingHost {
    static inline std::vector<std::unique_ptr<char[]>> texts;
    static inline std::vector<uint16_t> lengths;
    static const VbHostServices services;
};
const VbHostServices LyingHost::services = {
    [](VbArrayRef, int16_t) { return uint32_t(LyingHost::texts.size() - 1) << 16; },
    [](VbArrayRef, int16_t, const int16_t* i) -> void* {
        return size_t(*i) < LyingHost::texts.size() ? &LyingHost::lengths[size_t(*i)] : nullptr;
    },
    [](void* e, uint16_t* n) -> const char* {
        const size_t i = static_cast<uint16_t*>(e) - LyingHost::lengths.data();
        *n = LyingHost::lengths[i];
        return LyingHost::texts[i].get();
    },
    [](void*, uint16_t asked) { return asked; },
    [](void* e) {
        return LyingHost::texts[static_cast<uint16_t*>(e) - LyingHost::lengths.data()].get();
    },
};

TEST(StringTransfer, AResizeAnsweredButNotDoneLeavesTheStringsAndWritesNothingPastOne) {
    const std::vector<std::string> in = {"zzzzz", "a", "mm"};
    LyingHost::texts.clear();
    LyingHost::lengths.clear();
    for (const auto& s : in) {
        LyingHost::texts.emplace_back(new char[s.size()]);
        std::memcpy(LyingHost::texts.back().get(), s.data(), s.size());
        LyingHost::lengths.push_back(uint16_t(s.size()));
    }
    const VbHostServices* before = VbSetHostServices(&LyingHost::services);
    SORTSTRING(1);
    VbSetHostServices(before);
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(std::string(LyingHost::texts[i].get(), LyingHost::lengths[i]), in[i]) << i;
    LyingHost::texts.clear();
    LyingHost::lengths.clear();
}

TEST_F(StringTransferTest, AnElementTheHostCannotGiveTextForIsNotWritten) {
    VbArrayRef a = makeStrings({"bb", "a"});
    // With no text address the resize has happened but nothing is written.
    host.faults().nullWriteText = true;
    SORTSTRING(a);
    host.faults() = {};
    EXPECT_EQ(strings(a), (Strings{"b", "a\0"s}));
}

}  // namespace
}  // namespace listlib_test
