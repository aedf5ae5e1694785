// A C++ host's callbacks that throw: the host services LISTLIB calls, a port device, the
// critical-error handler. The exception ends at the call that met it, which answers as for
// a failure of that callback; nothing reaches the caller of the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "drivelib.h"
#include "fresh_machine.h"
#include "listlib.h"
#include "memiolib.h"
#include "reference_host.h"
#include "temp_folder.h"
#include "vdm.h"

namespace {

// The reference host's services, of which the nth call from now throws.
class ThrowingServices {
  public:
    explicit ThrowingServices(unsigned long nth) {
        host_.publish();
        inner_ = VbGetHostServices();
        throwAt_ = nth;
        calls_ = 0;
        VbSetHostServices(&kTable);
    }
    ~ThrowingServices() { VbSetHostServices(inner_); }
    vbhost::ReferenceHost& host() { return host_; }
    static unsigned long calls() { return calls_; }

  private:
    static void count() {
        if (++calls_ == throwAt_) throw std::runtime_error("host service");
    }
    static uint32_t bounds(VbArrayRef a, int16_t dimension) {
        count();
        return inner_->HOSTARRAYBOUNDS(a, dimension);
    }
    static void* element(VbArrayRef a, int16_t count, const int16_t* indices) {
        ThrowingServices::count();
        return inner_->HOSTARRAYELEMENT(a, count, indices);
    }
    static const char* read(void* element, uint16_t* length) {
        count();
        return inner_->HOSTSTRINGREAD(element, length);
    }
    static uint16_t resize(void* element, uint16_t length) {
        count();
        return inner_->HOSTSTRINGRESIZE(element, length);
    }
    static char* text(void* element) {
        count();
        return inner_->HOSTSTRINGTEXT(element);
    }
    static constexpr VbHostServices kTable = {bounds, element, read, resize, text};

    vbhost::ReferenceHost host_;
    static inline const VbHostServices* inner_ = nullptr;
    static inline unsigned long throwAt_ = 0, calls_ = 0;
};

TEST(ThrowingCallbackTest, AServiceThatThrowsEndsTheExportThere) {
    const std::vector<int32_t> before = {5, -3, 9, 0};
    std::vector<int32_t> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<std::string> words = {"pear", "fig", "apple"};
    // Each call of every service in turn throws; an element is either what the sort put
    // there or what it was, and a sum is its value or 0.
    for (unsigned long nth = 1;; ++nth) {
        ThrowingServices services(nth);
        vbhost::ReferenceHost& host = services.host();
        const VbArrayRef longs = host.createArray(VB_ELEMENT_LONG, 1, 4);
        const VbArrayRef text = host.createArray(VB_ELEMENT_STRING, 1, 3);
        for (int16_t i = 1; i <= 4; ++i) host.set<int32_t>(longs, i, before[i - 1]);
        for (int16_t i = 1; i <= 3; ++i) host.setString(text, i, words[i - 1]);
        const float sum = SUMLONG(longs);
        EXPECT_TRUE(sum == 11.0f || sum == 0.0f) << nth;
        SORTLONG(longs);
        SORTSTRING(text);
        const std::vector<std::string> ordered = {"apple", "fig", "pear"};
        for (int16_t i = 1; i <= 4; ++i) {
            const int32_t value = host.get<int32_t>(longs, i);
            EXPECT_TRUE(value == sorted[i - 1] || value == before[i - 1]) << nth << ", " << i;
        }
        // A string the host resized just before its text service threw has the new length
        // and what bytes the host kept.
        for (int16_t i = 1; i <= 3; ++i) {
            const auto word = host.getString(text, i);
            EXPECT_TRUE(word == ordered[i - 1] || word == words[i - 1] ||
                        (word && word->size() == ordered[i - 1].size()))
                << nth << ", " << i;
        }
        if (ThrowingServices::calls() < nth) break;  // every call has thrown once
    }
}

class ThrowingMachineTest : public FreshMachine {};

TEST_F(ThrowingMachineTest, APortDeviceThatThrowsAnswersAsNoDevice) {
    static const VdmPortDevice device = {
        nullptr, [](void*, uint16_t) -> uint8_t { throw std::runtime_error("in"); },
        [](void*, uint16_t, uint8_t) { throw std::runtime_error("out"); }};
    ASSERT_TRUE(VdmAttachPorts(0x300, 0x300, &device));
    OUT(0x300, 0x12);
    EXPECT_EQ(INP(0x300), 0xFF);
}

TEST_F(ThrowingMachineTest, ACriticalErrorHandlerThatThrowsFailsTheRequest) {
    TempFolder disk;
    ASSERT_TRUE(VdmMapDrive('D', disk.str().c_str()));
    ASSERT_TRUE(VdmSetDriveNotReady('D', 1));
    VdmSetCriticalErrorHandler([](char, void*) -> int { throw std::runtime_error("handler"); },
                               nullptr);
    EXPECT_EQ(DISKFREE(4), -1);
    EXPECT_EQ(DISKSIZE(4), -1);
    EXPECT_EQ(DISKSERIAL(4), 0);
    EXPECT_EQ(VdmDosBlocksHeld(), 0u);
    EXPECT_EQ(VdmSelectorsHeld(), 0u);
}

}  // namespace
