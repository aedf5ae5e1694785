// GLOBALDOSALLOC and GLOBALDOSFREE: paragraph-aligned blocks of the emulated conventional
// memory that real-mode DOS can address, each with a selector of the machine's one
// descriptor table.
#include "kernel/global_dos_alloc.h"

#include <atomic>
#include <map>
#include <mutex>

#include "core/fail_next.h"
#include "machine/descriptor_table.h"
#include "vbguard.h"
#include "vdm.h"
#include "win16.h"

namespace vdm {
namespace {

// Free conventional memory as DOS would leave it to Windows: above the DOS kernel and
// below the video memory at A000:0000.
constexpr uint32_t kFirstSegment = 0x1000;
constexpr uint32_t kEndSegment = 0xA000;

struct Block {
    uint32_t paragraphs;
    uint16_t selector;
};

// Made on first use, so that the machine's start may reach them before this file's
// initialisers have run (a mutex is not constant-initialised everywhere).
struct Blocks {
    std::mutex lock;
    std::map<uint32_t, Block> bySegment;
};
Blocks& blocks() {
    static Blocks held;
    return held;
}

constinit FailNext failNext;
constinit std::atomic<unsigned long> requests{0};

// The lowest segment where the paragraphs fit between held blocks; 0 when none.
uint32_t firstFit(const std::map<uint32_t, Block>& held, uint32_t paragraphs) {
    uint32_t start = kFirstSegment;
    for (const auto& [segment, block] : held) {
        if (segment - start >= paragraphs) break;
        start = segment + block.paragraphs;
    }
    return kEndSegment - start >= paragraphs ? start : 0;
}

}  // namespace

void releaseDosBlocks() {
    auto& [lock, held] = blocks();
    std::lock_guard guard(lock);
    // The table's own reset orphaned the selectors it held by then; a block taken since
    // has its selector orphaned here, so that no selector outlives the block's record.
    for (const auto& [segment, block] : held) DescriptorTable::instance().orphan(block.selector);
    held.clear();
    failNext.reset();
    requests.store(0);
}

}  // namespace vdm

namespace vdm {
namespace {

uint32_t allocate(uint32_t bytes) {
    requests.fetch_add(1, std::memory_order_relaxed);
    if (failNext.take() || bytes == 0 || bytes > (kEndSegment - kFirstSegment) * 16) return 0;
    const uint32_t paragraphs = (bytes + 15) / 16;
    auto& [lock, held] = blocks();
    std::lock_guard guard(lock);
    const uint32_t segment = firstFit(held, paragraphs);
    if (segment == 0) return 0;
    // The record first: if there is no memory for it, no selector has been taken.
    Block& block = held.emplace(segment, Block{paragraphs, 0}).first->second;
    auto selector = DescriptorTable::instance().allocate(segment * 16, paragraphs * 16 - 1);
    if (!selector) {
        held.erase(segment);
        return 0;
    }
    block.selector = *selector;
    return segment << 16 | *selector;
}

}  // namespace
}  // namespace vdm

extern "C" uint32_t GLOBALDOSALLOC(uint32_t bytes) {
    return vb::guarded(0u, [&] { return vdm::allocate(bytes); });
}

extern "C" uint16_t GLOBALDOSFREE(uint16_t selector) {
    using namespace vdm;
    auto& [lock, held] = blocks();
    std::lock_guard guard(lock);
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->second.selector != selector) continue;
        DescriptorTable::instance().release(selector);
        held.erase(it);
        return 0;
    }
    return selector;
}

extern "C" void VdmFailNextDosAlloc(void) {
    vdm::failNext.arm();
}

extern "C" unsigned long VdmDosAllocRequests(void) {
    return vdm::requests.load();
}

extern "C" unsigned VdmDosBlocksHeld(void) {
    auto& [lock, held] = vdm::blocks();
    std::lock_guard guard(lock);
    return static_cast<unsigned>(held.size());
}
