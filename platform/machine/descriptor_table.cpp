#include "machine/descriptor_table.h"

#include <optional>
#include <utility>

#include "machine/memory.h"
#include "win16.h"

namespace vdm {
namespace {

// Each entry is one atomic word: bit 63 held, bit 62 orphan, bit 61 own, and while held the
// run it maps, bits 32-52 the limit and bits 0-31 the base.
//
//   state    word                 serves   taken by                  freed by
//   free     0                    -        the walk, a CAS           -
//   held     held | run           yes      -                         release, a CAS
//   orphan   held | orphan | run  no       the walk, a CAS, only     release, a CAS, which
//                                          when no entry is free     answers false
//   own      any of these | own: some live thread's own entry, which the walk leaves to it.
//            Free, its thread takes it with a plain store; held, its thread's release frees
//            it with another. The thread's end makes it an ordinary entry again.
//
// A reset makes every held entry an orphan.
constexpr uint64_t kHeld = uint64_t{1} << 63;
constexpr uint64_t kOrphan = uint64_t{1} << 62;
constexpr uint64_t kOwn = uint64_t{1} << 61;
constexpr uint64_t kFreeOwn = kOwn;

constexpr bool isFree(uint64_t word) {
    return !(word & kHeld);
}
constexpr bool isHeld(uint64_t word) {  // and not an orphan: it serves accesses
    return (word & (kHeld | kOrphan)) == kHeld;
}
constexpr bool isOrphan(uint64_t word) {
    return (word & (kHeld | kOrphan)) == (kHeld | kOrphan);
}
constexpr bool isOwn(uint64_t word) {
    return word & kOwn;
}
constexpr bool isHeldOwn(uint64_t word) {  // held, not an orphan, and a thread's own
    return (word & (kHeld | kOrphan | kOwn)) == (kHeld | kOwn);
}
// The entry freed: free, and still its thread's own where it was.
constexpr uint64_t freed(uint64_t word) {
    return word & kOwn;
}

constexpr uint64_t pack(uint32_t base, uint32_t limit) {
    return kHeld | (uint64_t{limit & 0x1FFFFF} << 32) | base;
}
constexpr uint32_t baseOf(uint64_t word) {
    return static_cast<uint32_t>(word);
}
constexpr uint32_t limitOf(uint64_t word) {
    return static_cast<uint32_t>(word >> 32) & 0x1FFFFF;
}

// Selectors name entries of the local descriptor table at privilege 3, as Windows' do.
constexpr uint16_t selectorFor(unsigned index) {
    return static_cast<uint16_t>(index << 3 | 7);
}
constexpr std::optional<unsigned> indexOf(uint16_t selector) {
    if ((selector & 7) != 7 || selector >> 3 == 0) return std::nullopt;
    return selector >> 3;
}

// Where a thread's walk for a free entry starts: a place derived from the thread's stack,
// so that threads walking at once (without an own entry, below) seldom meet. Thread stacks
// lie megabytes apart, and a Fibonacci hash of the stack's megabyte (13 bits, the table's
// size) spreads them over the table; a stack that crosses a megabyte only starts elsewhere.
static_assert(DescriptorTable::kEntries == 1u << 13);
unsigned home() {
    const int here = 0;
    const auto megabyte = reinterpret_cast<uintptr_t>(&here) >> 20;
    return static_cast<unsigned>((uint64_t{megabyte} * 0x9E3779B97F4A7C15u) >> 51);
}

// The calling thread's own entry: 0 until it takes its first selector; kNone once the
// thread's exit has given it back, or when the own entries were at their cap. Only its thread
// takes it, so taking it and its thread's release of it need no read-modify-write: the
// obtain-use-release of a single access costs two plain stores. Where thread-local storage is
// native (ELF, initial-exec: a fixed offset from the thread pointer) only; MinGW emulates it,
// with no exit order to rely on, so there every selector comes from the shared walk.
constexpr unsigned kNone = ~0u;
#ifdef __ELF__
[[gnu::tls_model("initial-exec")]] constinit thread_local unsigned ownIndex = 0;

// Gives the thread's own entry back to the table when the thread ends.
struct OwnEntryReturn {
    ~OwnEntryReturn() { DescriptorTable::instance().disown(std::exchange(ownIndex, kNone)); }
};

// The thread's own entry from now on; kNone: the thread takes every selector from the walk.
void setOwnIndex(unsigned index) {
    if (index != kNone) {
        static thread_local OwnEntryReturn ownEntryReturn;  // registered on first use
        (void)ownEntryReturn;
    }
    ownIndex = index;
}
#else
constexpr unsigned ownIndex = kNone;
void setOwnIndex(unsigned) {}
#endif

// The thread has an own entry: neither 0 (no selector taken yet) nor kNone, in one compare.
constexpr bool hasOwnEntry(unsigned own) {
    return own - 1 < DescriptorTable::kEntries - 1;
}

// The walk takes an entry that is free and no thread's own; in its second pass an orphan too,
// unless it is another thread's own.
bool takable(uint64_t word, unsigned index, bool orphansToo) {
    return word == 0 || (orphansToo && isOrphan(word) && (!isOwn(word) || index == ownIndex));
}

}  // namespace

constinit DescriptorTable DescriptorTable::table_;

uint16_t DescriptorTable::allocate(uint32_t base, uint32_t limit) {
    if (!Memory::instance().contains(base, size_t{limit} + 1)) return 0;
    const uint64_t word = pack(base, limit);
    // Nobody else changes a free own entry, so no other thread can come between.
    if (const unsigned own = ownIndex;
        hasOwnEntry(own) && entries_[own].load(std::memory_order_relaxed) == kFreeOwn) {
        entries_[own].store(word | kOwn, std::memory_order_relaxed);
        return selectorFor(own);
    }
    return takeShared(word);
}

uint16_t DescriptorTable::takeShared(uint64_t word) {
    // The thread's first selector: its entry becomes the thread's own while there is room
    // for one more; a thread that finds none takes every selector from the walk.
    if (ownIndex != 0) return walk(word);
    if (ownEntries_.fetch_add(1, std::memory_order_relaxed) >= kOwnEntriesAtMost) {
        ownEntries_.fetch_sub(1, std::memory_order_relaxed);
        setOwnIndex(kNone);
        return walk(word);
    }
    const uint16_t selector = walk(word | kOwn);
    if (!selector) {
        ownEntries_.fetch_sub(1, std::memory_order_relaxed);
        return 0;
    }
    setOwnIndex(*indexOf(selector));
    return selector;
}

uint16_t DescriptorTable::walk(uint64_t word) {
    const unsigned start = home();
    // Free entries first; orphans only when there are none, since a call still running may
    // yet free the selector it was given before a reset. The caller's own orphan stays its
    // own.
    for (const bool orphansToo : {false, true}) {
        // kEntries is a power of two: the walk wraps with a mask and skips entry 0.
        for (unsigned step = 0; step < kEntries; ++step) {
            const unsigned index = (start + step) & (kEntries - 1);
            uint64_t expected = entries_[index].load(std::memory_order_relaxed);
            if (index == 0 || !takable(expected, index, orphansToo)) continue;
            if (entries_[index].compare_exchange_strong(expected, word | (expected & kOwn),
                                                        std::memory_order_acq_rel))
                return selectorFor(index);
        }
    }
    return 0;
}

bool DescriptorTable::release(uint16_t selector) {
    auto index = indexOf(selector);
    if (!index) return false;
    auto& entry = entries_[*index];
    uint64_t word = entry.load(std::memory_order_relaxed);
    // The thread's own entry, held, goes back with a plain store. Only a release of the same
    // selector by another thread at the same moment (the selector is not that thread's to
    // free) can come between: both are then told it was freed.
    if (*index == ownIndex && isHeldOwn(word)) {
        entry.store(kFreeOwn, std::memory_order_relaxed);
        return true;
    }
    while (!isFree(word)) {
        if (entry.compare_exchange_weak(word, freed(word), std::memory_order_acq_rel))
            return isHeld(word);  // an orphan was no longer the caller's to free
    }
    return false;
}

void DescriptorTable::disown(unsigned index) {
    if (index == 0 || index >= kEntries) return;
    // A selector still held from it stays held, as an ordinary entry.
    uint64_t word = entries_[index].load(std::memory_order_relaxed);
    while (!entries_[index].compare_exchange_weak(word, word & ~kOwn, std::memory_order_relaxed)) {
    }
    ownEntries_.fetch_sub(1, std::memory_order_relaxed);
}

void DescriptorTable::orphan(uint16_t selector) {
    if (auto index = indexOf(selector)) orphan(entries_[*index]);
}

void DescriptorTable::orphan(std::atomic<uint64_t>& entry) {
    uint64_t word = entry.load(std::memory_order_relaxed);
    while (isHeld(word) &&
           !entry.compare_exchange_weak(word, word | kOrphan, std::memory_order_relaxed)) {
    }
}

bool DescriptorTable::linearFor(uint16_t selector, uint16_t offset, size_t count,
                                uint32_t& linear) {
    if (auto index = indexOf(selector)) {
        const uint64_t word = entries_[*index].load(std::memory_order_acquire);
        if (isHeld(word) && offset + count <= size_t{limitOf(word)} + 1) {
            linear = baseOf(word) + offset;
            return true;
        }
    }
    faults_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

bool DescriptorTable::read(uint16_t selector, uint16_t offset, void* bytes, size_t count) {
    uint32_t linear;
    return linearFor(selector, offset, count, linear) &&
           Memory::instance().read(linear, bytes, count);
}

bool DescriptorTable::write(uint16_t selector, uint16_t offset, const void* bytes, size_t count) {
    uint32_t linear;
    return linearFor(selector, offset, count, linear) &&
           Memory::instance().write(linear, bytes, count);
}

unsigned DescriptorTable::held() const {
    unsigned count = 0;
    for (const auto& entry : entries_) count += isHeld(entry.load(std::memory_order_relaxed));
    return count;
}

void DescriptorTable::reset() {
    for (auto& entry : entries_) orphan(entry);
    faults_.store(0, std::memory_order_relaxed);
}

}  // namespace vdm

// Every PEEK and POKE comes this way: flattened, so that the access is one call deep.
extern "C" [[gnu::flatten]] int VdmFarRead(uint16_t selector, uint16_t offset, void* bytes,
                                           uint16_t count) {
    return vdm::DescriptorTable::instance().read(selector, offset, bytes, count);
}

extern "C" [[gnu::flatten]] int VdmFarWrite(uint16_t selector, uint16_t offset, const void* bytes,
                                            uint16_t count) {
    return vdm::DescriptorTable::instance().write(selector, offset, bytes, count);
}

extern "C" uint16_t FREESELECTOR(uint16_t selector) {
    return vdm::DescriptorTable::instance().release(selector) ? 0 : selector;
}

extern "C" unsigned VdmSelectorsHeld(void) {
    return vdm::DescriptorTable::instance().held();
}

extern "C" unsigned long VdmSelectorFaults(void) {
    return vdm::DescriptorTable::instance().faults();
}
