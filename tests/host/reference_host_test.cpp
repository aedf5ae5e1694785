// The reference host's services on their own: what they answer for a library's good and bad
// arguments, and the fault switches.
#include <cstring>
#include <stdexcept>

#include "listlib/listlib_fixture.h"

namespace listlib_test {
namespace {

using ReferenceHostTest = ListlibTest;

// Bounds pack the last index in the high half and the first in the low half: for -10 to -3, 0xFFFD
// is -3 and 0xFFF6 is -10. An empty answer, 0xFFFF0000, therefore reads as first 0, last -1.
TEST_F(ReferenceHostTest, BoundsAndElementAddressesOnlyForWhatTheHostOwns) {
    const VbHostServices& s = services();
    VbArrayRef a = host.createArray(VB_ELEMENT_LONG, -10, -3);
    host.set<int32_t>(a, -4, 99);
    EXPECT_EQ(s.HOSTARRAYBOUNDS(a, 1), 0xFFFDFFF6u);
    int32_t value;
    int16_t index = -4;
    std::memcpy(&value, s.HOSTARRAYELEMENT(a, 1, &index), sizeof value);
    EXPECT_EQ(value, 99);

    // One below the first index, one above the last, two indices for a one-dimensional array, a
    // handle not yet given out, and handle 0.
    struct Case {
        VbArrayRef array;
        int16_t count, index;
    } noAddress[] = {{a, 1, -11}, {a, 1, -2}, {a, 2, -4}, {a + 1, 1, -4}, {0, 1, 0}};
    for (const auto& c : noAddress)
        EXPECT_EQ(s.HOSTARRAYELEMENT(c.array, c.count, &c.index), nullptr) << c.index;
    EXPECT_EQ(s.HOSTARRAYELEMENT(a, 1, nullptr), nullptr);
    EXPECT_EQ(s.HOSTARRAYBOUNDS(a, 2), 0xFFFF0000u);  // an unknown dimension is empty
    EXPECT_EQ(s.HOSTARRAYBOUNDS(a + 1, 1), 0xFFFF0000u);
    // Refused requests count too: three for bounds, and seven for elements (the one read, the five
    // cases and the null index). The host's own createArray and set add nothing.
    EXPECT_EQ(host.counts(), (vbhost::ServiceCounts{3, 7, 0, 0, 0}));
}

TEST_F(ReferenceHostTest, StringSlotsKeepNullApartFromEmptyAndRefuseForeignAddresses) {
    const VbHostServices& s = services();
    VbArrayRef a = host.createArray(VB_ELEMENT_STRING, 0, 2);
    VbArrayRef n = host.createArray(VB_ELEMENT_INTEGER, 0, 2);
    // Element 0 is never set and so stays null, while this one is present with length 0. The next
    // takes the longest length a uint16_t can report.
    host.setString(a, 1, "");
    host.setString(a, 2, std::string(65535, 'x'));
    int16_t k[] = {0, 1, 2};
    void* nullSlot = s.HOSTARRAYELEMENT(a, 1, &k[0]);
    void* emptySlot = s.HOSTARRAYELEMENT(a, 1, &k[1]);
    void* longSlot = s.HOSTARRAYELEMENT(a, 1, &k[2]);
    // The 7 is a marker: reading a null string must leave the length unwritten, whereas the empty
    // string writes 0.
    uint16_t length = 7;
    EXPECT_EQ(s.HOSTSTRINGREAD(nullSlot, &length), nullptr);
    EXPECT_EQ(length, 7);
    EXPECT_NE(s.HOSTSTRINGREAD(emptySlot, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_NE(s.HOSTSTRINGREAD(longSlot, &length), nullptr);
    EXPECT_EQ(length, 65535);

    // Addresses that are no string slot of this host: a numeric element, inside a slot, a
    // local variable, null.
    void* foreign[] = {s.HOSTARRAYELEMENT(n, 1, &k[1]), static_cast<char*>(emptySlot) + 1, &length,
                       nullptr};
    for (void* p : foreign) {
        EXPECT_EQ(s.HOSTSTRINGREAD(p, &length), nullptr);
        EXPECT_EQ(s.HOSTSTRINGRESIZE(p, 5), 0);
        EXPECT_EQ(s.HOSTSTRINGTEXT(p), nullptr);
    }

    // A resize answers the new length; a null string becomes one of that many zero bytes.
    EXPECT_EQ(s.HOSTSTRINGRESIZE(nullSlot, 3), 3);
    EXPECT_EQ(host.getString(a, 0), std::string(3, '\0'));
    // The text pointer writes straight into the host's string, and shrinking to 2 then keeps the
    // leading bytes "ab".
    std::memcpy(s.HOSTSTRINGTEXT(nullSlot), "abc", 3);
    EXPECT_EQ(s.HOSTSTRINGRESIZE(nullSlot, 2), 2);
    EXPECT_EQ(host.getString(a, 0), "ab");
    host.faults().resizeKeepsLength = true;
    EXPECT_EQ(s.HOSTSTRINGRESIZE(nullSlot, 9), 2);
    EXPECT_EQ(host.getString(a, 0), "ab");
    // An answer of the host's choosing, given what was asked and what the string has.
    host.faults().resizeAnswer = [](uint16_t asked, uint16_t length) {
        return uint16_t(asked * 100 + length);
    };
    // The string still has length 2 because resizeKeepsLength is on, so the answer is 9 * 100 + 2.
    EXPECT_EQ(s.HOSTSTRINGRESIZE(nullSlot, 9), 902);
    host.faults().resizeKeepsLength = false;
    // The resize now happens before the answer is made: the length passed in is the new 1, giving
    // 1 * 100 + 1, where the old length would give 102.
    EXPECT_EQ(s.HOSTSTRINGRESIZE(nullSlot, 1), 101);
    EXPECT_EQ(host.getString(a, 0), "a");
}

TEST_F(ReferenceHostTest, FaultSwitchesAnswerOutsideTheServices) {
    const VbHostServices& s = services();
    VbArrayRef a = host.createArray(VB_ELEMENT_STRING, 5, 6);
    host.setString(a, 5, "text");
    int16_t five = 5, six = 6;
    // Index 5 gets its address on the first request, kept in slot for the string calls below, and
    // null from the second on. Index 6 is not affected.
    host.faults().nullElementIndex = 5;
    host.faults().nullElementFromRequest = 2;
    void* slot = s.HOSTARRAYELEMENT(a, 1, &five);
    EXPECT_NE(slot, nullptr);
    EXPECT_NE(s.HOSTARRAYELEMENT(a, 1, &six), nullptr);
    EXPECT_EQ(s.HOSTARRAYELEMENT(a, 1, &five), nullptr);
    EXPECT_EQ(s.HOSTARRAYELEMENT(a, 1, &five), nullptr);

    uint16_t length = 0;
    host.faults() = {};
    // This switch withholds only the address for writing; nullText below withholds the one for
    // reading as well.
    host.faults().nullWriteText = true;
    EXPECT_NE(s.HOSTSTRINGREAD(slot, &length), nullptr);
    EXPECT_EQ(s.HOSTSTRINGTEXT(slot), nullptr);
    host.faults().nullText = true;
    EXPECT_EQ(s.HOSTSTRINGREAD(slot, &length), nullptr);
}

TEST_F(ReferenceHostTest, MisuseThroughTheHostsOwnInterfaceThrows) {
    VbArrayRef a = host.createArray(VB_ELEMENT_SINGLE, 0, 0);
    // An int32_t is as wide as a SINGLE, so it is the element type that is checked, not just the
    // size.
    EXPECT_THROW(host.get<int32_t>(a, 0), std::out_of_range);
    EXPECT_THROW(host.get<float>(a, 1), std::out_of_range);
    EXPECT_THROW(host.getString(a, 0), std::out_of_range);
    EXPECT_THROW(host.first(a + 1), std::out_of_range);
    VbArrayRef s = host.createArray(VB_ELEMENT_STRING, 0, 0);
    // One byte more than a 16-bit length can hold.
    EXPECT_THROW(host.setString(s, 0, std::string(65536, 'x')), std::length_error);
}

TEST_F(ReferenceHostTest, PublishingNestsAndUnpublishingRestoresThePreviousHost) {
    VbArrayRef outer = host.createArray(VB_ELEMENT_INTEGER, 0, 0);
    const VbHostServices* published = VbGetHostServices();
    ASSERT_NE(published, nullptr);
    {
        // Leaving the block destroys inner, which must put the outer table back without an
        // explicit unpublish.
        vbhost::ReferenceHost inner;
        inner.publish();
        EXPECT_EQ(VbGetHostServices()->HOSTARRAYBOUNDS(outer, 1), 0xFFFF0000u);
    }
    EXPECT_EQ(VbGetHostServices(), published);
    // Bounds of 0 mean first 0 and last 0, one element, so the outer array is reachable again.
    EXPECT_EQ(VbGetHostServices()->HOSTARRAYBOUNDS(outer, 1), 0u);
    host.unpublish();
    EXPECT_EQ(VbGetHostServices(), nullptr);
}

}  // namespace
}  // namespace listlib_test
