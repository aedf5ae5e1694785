#include "machine/descriptor_table.h"

#include <functional>
#include <thread>

#include "core/reset.h"
#include "machine/memory.h"
#include "win16.h"

namespace vdm {
namespace {

// Descriptor word: bit 63 held, bits 32-52 limit, bits 0-31 base.
constexpr uint64_t kHeld = uint64_t{1} << 63;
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

// Where this thread looks first for a free entry: the one it freed last, so that the
// obtain-use-release pattern of a single access finds its entry at once.
thread_local unsigned hint =
    1 + static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()) %
                              (DescriptorTable::kEntries - 1));

const ResetHook hook(0, [] { DescriptorTable::instance().reset(); });

}  // namespace

DescriptorTable& DescriptorTable::instance() {
    static DescriptorTable table;
    return table;
}

std::optional<uint16_t> DescriptorTable::allocate(uint32_t base, uint32_t limit) {
    if (!Memory::instance().contains(base, size_t{limit} + 1)) return std::nullopt;
    const uint64_t word = pack(base, limit);
    for (unsigned tried = 0; tried < kEntries - 1; ++tried) {
        unsigned index = 1 + (hint - 1 + tried) % (kEntries - 1);
        uint64_t expected = entries_[index].load(std::memory_order_relaxed);
        if (expected & kHeld) continue;
        if (entries_[index].compare_exchange_strong(expected, word, std::memory_order_acq_rel)) {
            hint = index;
            return selectorFor(index);
        }
    }
    return std::nullopt;
}

bool DescriptorTable::release(uint16_t selector) {
    auto index = indexOf(selector);
    if (!index) return false;
    uint64_t word = entries_[*index].load(std::memory_order_relaxed);
    while (word & kHeld) {
        if (entries_[*index].compare_exchange_weak(word, 0, std::memory_order_acq_rel)) {
            hint = *index;
            return true;
        }
    }
    return false;
}

std::optional<uint32_t> DescriptorTable::linearFor(uint16_t selector, uint16_t offset,
                                                   size_t count) {
    if (auto index = indexOf(selector)) {
        uint64_t word = entries_[*index].load(std::memory_order_acquire);
        if ((word & kHeld) && offset + count <= size_t{limitOf(word)} + 1)
            return baseOf(word) + offset;
    }
    faults_.fetch_add(1, std::memory_order_relaxed);
    return std::nullopt;
}

bool DescriptorTable::read(uint16_t selector, uint16_t offset, void* bytes, size_t count) {
    auto linear = linearFor(selector, offset, count);
    return linear && Memory::instance().read(*linear, bytes, count);
}

bool DescriptorTable::write(uint16_t selector, uint16_t offset, const void* bytes, size_t count) {
    auto linear = linearFor(selector, offset, count);
    return linear && Memory::instance().write(*linear, bytes, count);
}

unsigned DescriptorTable::held() const {
    unsigned count = 0;
    for (const auto& entry : entries_)
        count += (entry.load(std::memory_order_relaxed) & kHeld) != 0;
    return count;
}

void DescriptorTable::reset() {
    for (auto& entry : entries_) entry.store(0, std::memory_order_relaxed);
    faults_.store(0, std::memory_order_relaxed);
}

}  // namespace vdm

extern "C" int VdmFarRead(uint16_t selector, uint16_t offset, void* bytes, uint16_t count) {
    return vdm::DescriptorTable::instance().read(selector, offset, bytes, count);
}

extern "C" int VdmFarWrite(uint16_t selector, uint16_t offset, const void* bytes, uint16_t count) {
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
