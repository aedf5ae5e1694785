#include "host_script.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calclib.h"
#include "calclib_exports.h"
#include "drivelib.h"
#include "listlib.h"
#include "memiolib.h"
#include "numbered.h"
#include "reference_host.h"
#include "vdm.h"
#include "win16.h"

namespace concurrency_test {
namespace {

constexpr uint16_t kFirstPort = 0x300;  // kFirstPort + thread is the thread's own latch
uint8_t latches[kThreads];              // written by one thread each
// Each thread's 64 KB of conventional memory, held through GLOBALDOSALLOC so that no other
// request (DISKSERIAL's buffer among them) is given any of it.
uint16_t segments[kThreads];

// The port's distance from kFirstPort picks the latch, so port 0x302 is thread 2's. Relaxed order
// is enough because the byte guards no other data.
uint8_t latchIn(void*, uint16_t port) {
    return __atomic_load_n(&latches[port - kFirstPort], __ATOMIC_RELAXED);
}
void latchOut(void*, uint16_t port, uint8_t value) {
    __atomic_store_n(&latches[port - kFirstPort], value, __ATOMIC_RELAXED);
}

// The count differs by thread, 3 files for thread 0 and 10 for thread 7, so a search that strays
// into another thread's folder ends with a wrong total.
int filesOf(int thread) {
    return 3 + thread;
}
std::string folderOf(int thread) {
    return numbered("T", thread, "");
}
std::string fileOf(unsigned number) {
    return numbered("F", number, ".DAT");
}
// The thread's folder as a DOS path, with the separator after it.
std::string dosFolderOf(int thread) {
    return numbered("C:\\T", thread, "\\");
}

class Script {
  public:
    // Publishing binds the host to the calling thread, so a Script has to be built on the thread
    // that runs it. The seeds differ by thread: 1 for thread 0, 7920 for thread 1.
    explicit Script(int thread) : thread_(thread), random_(uint32_t(thread) * 7919 + 1) {
        host_.publish();
    }

    void round() {
        // The thread's search is started here and continued between the other calls, so that
        // every other thread's searches run in between.
        const std::string fileSpec = dosFolderOf(thread_) + "*.*";
        const int16_t first = EXIST(fileSpec.c_str());
        digest_.add(first);
        int found = first ? 1 : 0;
        sortAndSum();
        found += continueSearch();
        calculate();
        found += continueSearch();
        askDisk();
        found += continueSearch();
        peekAndPoke();
        while (continueSearch()) ++found;
        if (found != filesOf(thread_)) ++result_.wrongSearches;
        // A name that may or may not be there; it starts a search of its own.
        const std::string file =
            dosFolderOf(thread_).append(fileOf(random_() % (filesOf(thread_) + 2)));
        digest_.add(EXIST(file.c_str()));
    }
    Result result() {
        result_.digest = digest_;
        return result_;
    }

  private:
    // Steps the search on and adds the name found as well as the answer, so that a search finding
    // the right number of wrong files still changes the digest.
    bool continueSearch() {
        const int16_t found = EXIST("");
        digest_.add(found);
        if (found) {
            VdmRegisters regs{};
            // DOS function 2Fh gives the address of the current disk transfer area, where the
            // search left the name it found.
            regs.eax = 0x2F00;
            DOS3CALL(&regs);
            const auto* dta = static_cast<const VdmDiskTransferArea*>(regs.es_bx);
            digest_.add(dta->name, std::strlen(dta->name));
        }
        return found;
    }

    template <class T>
    VbArrayRef numbers(VbElementType type, int count) {
        const auto first = int16_t(int(random_() % 200) - 100);
        const VbArrayRef a = host_.createArray(type, first, int16_t(first + count - 1));
        for (int16_t k = first; k < first + count; ++k) {
            if constexpr (std::is_same_v<T, float>) {
                host_.set<T>(a, k, float(int32_t(random_())) / 65536.0f);
            } else {
                host_.set<T>(a, k, T(uint64_t(random_()) << 32 | random_()));
            }
        }
        return a;
    }
    template <class T>
    void addArray(VbArrayRef a) {
        for (int k = host_.first(a); k <= host_.last(a); ++k)
            digest_.add(host_.get<T>(a, int16_t(k)));
    }
    template <class T>
    void sortAndSum(VbElementType type, void(VB_CALL* sort)(VbArrayRef),
                    float(VB_CALL* sum)(VbArrayRef)) {
        const VbArrayRef a = numbers<T>(type, 64 + int(random_() % 64));
        if (sum) digest_.add(sum(a));
        sort(a);
        addArray<T>(a);
    }

    void sortAndSum() {
        sortAndSum<int16_t>(VB_ELEMENT_INTEGER, SORTINTEGER, SUMINTEGER);
        sortAndSum<int32_t>(VB_ELEMENT_LONG, SORTLONG, SUMLONG);
        sortAndSum<float>(VB_ELEMENT_SINGLE, SORTSINGLE, SUMSINGLE);
        sortAndSum<int64_t>(VB_ELEMENT_CURRENCY, SORTCURRENCY, nullptr);
        const VbArrayRef s = host_.createArray(VB_ELEMENT_STRING, 1, 48);
        for (int16_t k = 1; k <= 48; ++k)
            host_.setString(s, k, std::string(random_() % 12, char('a' + random_() % 26)));
        SORTSTRING(s);
        for (int16_t k = 1; k <= 48; ++k) {
            const auto text = host_.getString(s, k);
            digest_.add(text->data(), text->size());
        }
    }

    void calculate() {
        std::uniform_real_distribution<float> argument(-4.0f, 4.0f);
        for (const auto& f : calclib_test::unaryExports()) digest_.add(f.fn(argument(random_)));
        // The first argument lies between 1 and 9 and the second between 2 and 9, so both are
        // positive and the second is never 1.
        digest_.add(LOGN(argument(random_) + 5.0f, 2.0f + float(thread_)));
        digest_.add(FACTORIAL(int16_t(random_() % 10)));
    }

    void askDisk() {
        digest_.add(DOSVERSION());
        // Drive 3 is C: and 0 the current drive. No script changes the geometry or serial, so
        // these answers stay the same in every round.
        digest_.add(DISKFREE(3));
        digest_.add(DISKSIZE(0));
        digest_.add(DISKSERIAL(3));
    }

    void peekAndPoke() {
        const auto segment = int16_t(segments[thread_]);
        for (int i = 0; i < 32; ++i) {
            // The thread's block is a full 64 KB, so any 16-bit offset falls inside it; negative
            // values address the upper half.
            const auto offset = int16_t(random_());
            POKE(segment, offset, int16_t(random_()));
            digest_.add(PEEK(segment, offset));
        }
        digest_.add(PEEK(0x40, 0x13));  // the BIOS data area, read by everyone
        const auto port = int16_t(kFirstPort + thread_);
        OUT(port, int16_t(random_()));
        digest_.add(INP(port));
    }

    int thread_;
    std::mt19937 random_;
    vbhost::ReferenceHost host_;
    Digest digest_;
    Result result_;
};

}  // namespace

void Digest::add(const void* bytes, size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    // Each byte is mixed in by exclusive or and then a multiplication modulo 2^64, so the order of
    // the answers counts too.
    for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211u;
    ++answers;
}

void prepareMachine(const std::string& folder) {
    VdmReset();
    for (int t = 0; t < kThreads; ++t) {
        const auto dir = std::filesystem::path(folder) / folderOf(t);
        std::filesystem::create_directories(dir);
        for (int f = 0; f < filesOf(t); ++f) std::ofstream(dir / fileOf(f));
    }
    for (uint16_t& segment : segments) {
        const uint32_t block = GLOBALDOSALLOC(0x10000);
        if (!block) throw std::runtime_error("no 64 KB of conventional memory left");
        // GLOBALDOSALLOC returns the real-mode segment in the high word and the selector in the
        // low word; PEEK and POKE are given the segment.
        segment = uint16_t(block >> 16);
    }
    VdmMapDrive('C', folder.c_str());
    // The size is 512 * 64 * 50000 = 1638400000 bytes and the free space 1234 * 32768 = 40435712,
    // so both fit a LONG.
    VdmSetDriveGeometry('C', 512, 64, 50000, 1234);
    VdmSetVolumeSerial('C', 0x1234ABCD);
    const VdmPortDevice latch{nullptr, latchIn, latchOut};
    VdmAttachPorts(kFirstPort, kFirstPort + kThreads - 1, &latch);
}

Result runScript(int thread, int rounds) {
    Script script(thread);
    for (int r = 0; r < rounds; ++r) script.round();
    return script.result();
}

}  // namespace concurrency_test
