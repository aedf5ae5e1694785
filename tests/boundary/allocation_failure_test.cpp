// Every export, and every host-facing platform function that allocates, with memory failing
// at each of its allocations in turn: the call answers its result or the failure it
// documents, nothing is thrown across it, nothing stays held, and the next call is served in
// full. Each attempt runs on a thread of its own, so that the task's state is made inside the
// call as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "allocation_hook.h"
#include "calclib.h"
#include "calclib_exports.h"
#include "drivelib.h"
#include "listlib.h"
#include "memiolib.h"
#include "numbered.h"
#include "reference_host.h"
#include "temp_folder.h"
#include "vdm.h"
#include "win16.h"
#include "win16_requests.h"

namespace {

enum class Answer { Result, Failure, Wrong };

template <class T>
Answer answer(T value, std::type_identity_t<T> result, std::type_identity_t<T> failure) {
    if (value == result) return Answer::Result;
    return value == failure ? Answer::Failure : Answer::Wrong;
}

// One attempt: memory fails at the nth allocation of the call made in during().
class Attempt {
  public:
    explicit Attempt(unsigned long failing) : failing_(failing) {}
    template <class Call>
    auto during(Call call) {
        const unsigned long before = allocations();
        failAllocation(failing_);
        struct Disarm {
            Attempt& attempt;
            unsigned long before;
            ~Disarm() {
                failAllocation(0);
                attempt.made_ = allocations() - before;
            }
        } disarm{*this, before};
        return call();
    }
    unsigned long made() const { return made_; }

  private:
    unsigned long failing_;
    unsigned long made_ = 0;
};

// A drive folder whose listing grows its buffers more than once, with an entry that needs an
// alias and one in a subfolder.
class Disk {
  public:
    Disk() {
        for (unsigned i = 0; i < 40; ++i) write(numbered("FILE", i, ".TXT"));
        write("README.TXT");
        write("a long file name.text");
        std::filesystem::create_directory(folder_.path() / "SUB");
        write("SUB/INNER.TXT");
    }
    const char* path() const { return path_.c_str(); }

  private:
    void write(const std::string& name) { std::ofstream(folder_.path() / name) << "hello"; }
    TempFolder folder_;
    std::string path_ = folder_.str();
};

const Disk& disk() {
    static const Disk made;
    return made;
}

using HostStrings = std::vector<std::optional<std::string>>;

VbArrayRef stringArray(vbhost::ReferenceHost& host, const HostStrings& strings) {
    const VbArrayRef a = host.createArray(VB_ELEMENT_STRING, 1, int16_t(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) host.setString(a, int16_t(i + 1), strings[i]);
    return a;
}

HostStrings stringsOf(vbhost::ReferenceHost& host, VbArrayRef a) {
    HostStrings strings;
    for (int i = host.first(a); i <= host.last(a); ++i)
        strings.push_back(host.getString(a, int16_t(i)));
    return strings;
}

// A numeric sort: sorted, or (no memory for its working copy) as it was.
template <class T>
Answer numericSort(Attempt& attempt, void(VB_CALL* sort)(VbArrayRef)) {
    vbhost::ReferenceHost host;
    host.publish();
    const std::vector<T> before = {T(30), T(-7), T(12), T(5), T(0)};
    const VbArrayRef a = host.createArray(vbhost::elementTypeOf<T>(), -2, 2);
    for (int i = 0; i < 5; ++i) host.set<T>(a, int16_t(i - 2), before[i]);
    attempt.during([&] { sort(a); });
    std::vector<T> after;
    for (int i = -2; i <= 2; ++i) after.push_back(host.get<T>(a, int16_t(i)));
    std::vector<T> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    return answer(after, sorted, before);
}

template <class T>
Answer numericSum(Attempt& attempt, float(VB_CALL* sum)(VbArrayRef)) {
    vbhost::ReferenceHost host;
    host.publish();
    const VbArrayRef a = host.createArray(vbhost::elementTypeOf<T>(), 0, 2);
    for (int i = 0; i < 3; ++i) host.set<T>(a, int16_t(i), T(i + 1));
    return answer(attempt.during([&] { return sum(a); }), 6.0f, 0.0f);
}

// DISKFREE or DISKSIZE of C:: a byte count, or -1.
Answer byteCount(Attempt& attempt, VbLong(VB_CALL* size)(VbInteger)) {
    const VbLong bytes = attempt.during([&] { return size(3); });
    return bytes >= 0 ? Answer::Result : answer(bytes, 0, -1);
}

uint8_t deviceIn(void*, uint16_t) {
    return 0x77;
}

struct Call {
    const char* name;
    Answer (*run)(Attempt&);
};

const Call kCalls[] = {
    {"EXIST of a file",
     [](Attempt& a) { return answer(a.during([] { return EXIST("C:\\README.TXT"); }), -1, 0); }},
    {"EXIST of an alias",
     [](Attempt& a) { return answer(a.during([] { return EXIST("C:\\ALONGF~1.TEX"); }), -1, 0); }},
    {"EXIST in a subfolder",
     [](Attempt& a) { return answer(a.during([] { return EXIST("C:\\SUB\\*.TXT"); }), -1, 0); }},
    {"EXIST continuing a search",
     [](Attempt& a) {
         if (!EXIST("C:\\FILE*.TXT")) return Answer::Wrong;
         return answer(a.during([] { return EXIST(""); }), -1, 0);
     }},
    {"EXIST on the empty floppy, prompting nobody",
     [](Attempt& a) {
         static int prompts;
         prompts = 0;
         VdmSetCriticalErrorHandler([](char, void*) { return ++prompts, VDM_CRITICAL_FAIL; },
                                    nullptr);
         const VbInteger found = a.during([] { return EXIST("A:\\README.TXT"); });
         return found == 0 && prompts == 0 ? Answer::Result : Answer::Wrong;
     }},
    {"DISKFREE", [](Attempt& a) { return byteCount(a, DISKFREE); }},
    {"DISKFREE making the drive table",
     [](Attempt& a) {
         VdmReset();
         return byteCount(a, DISKFREE);
     }},
    {"DISKSIZE", [](Attempt& a) { return byteCount(a, DISKSIZE); }},
    {"DISKSERIAL",
     [](Attempt& a) {
         if (!VdmSetVolumeSerial('C', 0x1234ABCD)) return Answer::Wrong;
         return answer(a.during([] { return DISKSERIAL(3); }), 0x1234ABCD, 0);
     }},
    {"DOSVERSION",
     [](Attempt& a) { return answer(a.during([] { return DOSVERSION(); }), 622, 622); }},
    {"PEEK",
     [](Attempt& a) {
         return answer(a.during([] { return PEEK(VbInteger(0xF000), VbInteger(0xFFFE)); }), 0xFC,
                       0);
     }},
    {"POKE",
     [](Attempt& a) {
         a.during([] { POKE(0x5000, 0, 0x5A); });
         uint8_t byte = 0;
         VdmReadLinear(0x50000, &byte, 1);
         return answer(byte, 0x5A, 0);
     }},
    {"OUT and INP",
     [](Attempt& a) {
         a.during([] { OUT(0x3FF, 0x42); });
         return answer(a.during([] { return INP(0x3FF); }), 0x42, 0x42);
     }},
    {"SORTSTRING",
     [](Attempt& a) {
         vbhost::ReferenceHost host;
         host.publish();
         const HostStrings before = {"pear", std::string(100, 'z'), "fig", "apple", ""};
         const VbArrayRef array = stringArray(host, before);
         a.during([&] { SORTSTRING(array); });
         const HostStrings after = stringsOf(host, array);
         const HostStrings sorted = {"", "apple", "fig", "pear", std::string(100, 'z')};
         if (after == sorted) return Answer::Result;
         // No memory for the sort: as it was; no memory in the host's resize: that element
         // as it was.
         for (size_t i = 0; i < after.size(); ++i)
             if (after[i] != sorted[i] && after[i] != before[i]) return Answer::Wrong;
         return Answer::Failure;
     }},
    {"SORTINTEGER", [](Attempt& a) { return numericSort<int16_t>(a, SORTINTEGER); }},
    {"SORTLONG", [](Attempt& a) { return numericSort<int32_t>(a, SORTLONG); }},
    {"SORTSINGLE", [](Attempt& a) { return numericSort<float>(a, SORTSINGLE); }},
    {"SORTCURRENCY", [](Attempt& a) { return numericSort<int64_t>(a, SORTCURRENCY); }},
    {"SUMINTEGER", [](Attempt& a) { return numericSum<int16_t>(a, SUMINTEGER); }},
    {"SUMLONG", [](Attempt& a) { return numericSum<int32_t>(a, SUMLONG); }},
    {"SUMSINGLE", [](Attempt& a) { return numericSum<float>(a, SUMSINGLE); }},
    {"GLOBALDOSALLOC",
     [](Attempt& a) {
         const uint32_t block = a.during([] { return GLOBALDOSALLOC(32); });
         if (block && GLOBALDOSFREE(block & 0xFFFF) != 0) return Answer::Wrong;
         return block ? Answer::Result : Answer::Failure;
     }},
    {"DOS3CALL set current folder",
     [](Attempt& a) {
         VdmRegisters regs = win16::dosRequest(win16::DosFunction::kDosSetCurrentFolder);
         regs.ds_dx = "C:\\SUB";
         a.during([&] { DOS3CALL(&regs); });
         if (!(regs.flags & VDM_CARRY)) return Answer::Result;
         return (regs.eax & 0xFFFF) == 0x08 ? Answer::Failure : Answer::Wrong;
     }},
    {"VdmMapDrive",
     [](Attempt& a) {
         const int mapped = a.during([] { return VdmMapDrive('D', disk().path()); });
         const VbInteger found = EXIST("D:\\README.TXT");
         if (mapped == 1 && found == -1) return Answer::Result;
         return mapped == 0 && found == 0 ? Answer::Failure : Answer::Wrong;
     }},
    // Each first use of the drive table after a reset makes it.
    {"VdmSetVolumeLabel",
     [](Attempt& a) {
         VdmReset();
         return answer(a.during([] { return VdmSetVolumeLabel('C', "SPARE"); }), 1, 0);
     }},
    {"VdmSetCurrentDrive",
     [](Attempt& a) {
         VdmReset();
         return answer(a.during([] { return VdmSetCurrentDrive('C'); }), 1, 0);
     }},
    {"VdmCurrentDrive",
     [](Attempt& a) {
         VdmReset();
         return answer(a.during([] { return VdmCurrentDrive(); }), 'C', '\0');
     }},
    {"VdmAttachPorts",
     [](Attempt& a) {
         static const VdmPortDevice device = {nullptr, deviceIn, nullptr};
         const int attached = a.during([] { return VdmAttachPorts(0x300, 0x301, &device); });
         const VbInteger in = INP(0x300);
         if (attached == 1 && in == 0x77) return Answer::Result;
         return attached == 0 && in == 0xFF ? Answer::Failure : Answer::Wrong;
     }},
    {"VdmReset",
     [](Attempt& a) {
         a.during([] { VdmReset(); });
         return VdmCurrentDrive() == 'C' ? Answer::Result : Answer::Wrong;
     }},
};

// The machine as each attempt finds it: C: on the disk folder, nothing held.
void prepareMachine() {
    VdmReset();
    ASSERT_TRUE(VdmMapDrive('C', disk().path()));
}

// The call on a thread of its own, with memory failing at its nth allocation (0: none).
std::pair<Answer, unsigned long> attempt(const Call& call, unsigned long failing) {
    std::pair<Answer, unsigned long> outcome{Answer::Wrong, 0};
    std::thread([&] {
        prepareMachine();
        Attempt attempt(failing);
        outcome.first = call.run(attempt);
        outcome.second = attempt.made();
    }).join();
    return outcome;
}

TEST(AllocationFailureTest, EveryCallAnswersItsResultOrItsFailureAtEveryFailingAllocation) {
    for (const Call& call : kCalls) {
        const auto [clean, allocating] = attempt(call, 0);
        ASSERT_EQ(clean, Answer::Result) << call.name;
        unsigned long failures = 0;
        // Until the call makes fewer allocations than the one set to fail.
        for (unsigned long nth = 1;; ++nth) {
            const auto [answered, made] = attempt(call, nth);
            if (made < nth) break;
            ASSERT_NE(answered, Answer::Wrong) << call.name << ", allocation " << nth;
            failures += answered == Answer::Failure;
            EXPECT_EQ(VdmSelectorsHeld(), 0u) << call.name << ", allocation " << nth;
            EXPECT_EQ(VdmDosBlocksHeld(), 0u) << call.name << ", allocation " << nth;
            ASSERT_LT(nth, 1000u) << call.name;
        }
        // Served in full afterwards.
        EXPECT_EQ(attempt(call, 0).first, Answer::Result) << call.name;
        RecordProperty(call.name, std::to_string(allocating) + " allocations, " +
                                      std::to_string(failures) + " failing answers");
    }
    VdmReset();
}

// CALCLIB's exports compute from their arguments alone: nothing to allocate, nothing that
// throws, so they need no guard.
TEST(AllocationFailureTest, CalclibAllocatesNothing) {
    const float arguments[] = {0.0f, -0.0f, 0.5f, -2.0f, 1e30f, 1e-40f, INFINITY, NAN};
    const auto& exports = calclib_test::unaryExports();
    const unsigned long before = allocations();
    for (const auto& e : exports)
        for (float x : arguments) e.fn(x);
    for (float x : arguments) LOGN(x, 2.0f);
    for (int n = -1; n <= 9; ++n) FACTORIAL(static_cast<VbInteger>(n));
    EXPECT_EQ(allocations(), before);
}

}  // namespace
