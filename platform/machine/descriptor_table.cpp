#include "machine/descriptor_table.h"

#include "core/reset.h"
#include "machine/memory.h"
#include "win16.h"

namespace vdm {
namespace {

// Descriptor word: bit 63 held, bit 62 orphaned (held across a reset), bits 32-52 limit,
// bits 0-31 base. A free entry is 0.
constexpr uint64_t kHeld = uint64_t{1} << 63;
constexpr uint64_t kOrphaned = uint64_t{1} << 62;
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

// Where a thread looks first for a free entry: a place derived from the thread's stack, so
// that the obtain-use-release pattern of a single access finds the entry it freed a moment
// ago at once. Computed, not stored or asked for: a thread-local hint would cost a TLS
// lookup in a shared library, pthread_self a call into libc, on every request. Thread stacks
// lie megabytes apart, and a Fibonacci hash of the stack's megabyte (13 bits, the table's
// size) spreads them over the table; a stack that crosses a megabyte only starts elsewhere.
static_assert(DescriptorTable::kEntries == 1u << 13);
unsigned home() {
    const int here = 0;
    const auto megabyte = reinterpret_cast<uintptr_t>(&here) >> 20;
    return static_cast<unsigned>((uint64_t{megabyte} * 0x9E3779B97F4A7C15u) >> 51);
}

const ResetHook hook(0, [] { DescriptorTable::instance().reset(); });

}  // namespace

DescriptorTable DescriptorTable::table_;

uint16_t DescriptorTable::take(uint32_t base, uint32_t limit) {
    if (!Memory::instance().contains(base, size_t{limit} + 1)) return 0;
    const uint64_t word = pack(base, limit);
    const unsigned start = home();
    // Free entries first; orphans only when there are none, since a call still running may
    // yet free the selector it was given before a reset.
    for (const bool orphansToo : {false, true}) {
        // kEntries is a power of two: the walk wraps with a mask and skips entry 0.
        for (unsigned step = 0; step < kEntries; ++step) {
            const unsigned index = (start + step) & (kEntries - 1);
            uint64_t expected = entries_[index].load(std::memory_order_relaxed);
            if (index == 0 || !(expected == 0 || (orphansToo && (expected & kOrphaned)))) continue;
            if (entries_[index].compare_exchange_strong(expected, word, std::memory_order_acq_rel))
                return selectorFor(index);
        }
    }
    return 0;
}

bool DescriptorTable::release(uint16_t selector) {
    auto index = indexOf(selector);
    if (!index) return false;
    uint64_t word = entries_[*index].load(std::memory_order_relaxed);
    while (word & kHeld) {
        if (entries_[*index].compare_exchange_weak(word, 0, std::memory_order_acq_rel))
            return !(word & kOrphaned);  // an orphan was no longer the caller's to free
    }
    return false;
}

void DescriptorTable::orphan(uint16_t selector) {
    if (auto index = indexOf(selector)) orphan(entries_[*index]);
}

void DescriptorTable::orphan(std::atomic<uint64_t>& entry) {
    uint64_t word = entry.load(std::memory_order_relaxed);
    while (word & kHeld && !(word & kOrphaned) &&
           !entry.compare_exchange_weak(word, word | kOrphaned, std::memory_order_relaxed)) {
    }
}

bool DescriptorTable::linearFor(uint16_t selector, uint16_t offset, size_t count,
                                uint32_t& linear) {
    if (auto index = indexOf(selector)) {
        const uint64_t word = entries_[*index].load(std::memory_order_acquire);
        if ((word & (kHeld | kOrphaned)) == kHeld && offset + count <= size_t{limitOf(word)} + 1) {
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
    for (const auto& entry : entries_)
        count += (entry.load(std::memory_order_relaxed) & (kHeld | kOrphaned)) == kHeld;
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
