// GLOBALDOSALLOC and GLOBALDOSFREE: paragraph-aligned blocks of the emulated conventional
// memory that real-mode DOS can address, each with a selector of the machine's one
// descriptor table.
#include <atomic>
#include <map>
#include <mutex>

#include "core/reset.h"
#include "machine/descriptor_table.h"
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

std::mutex lock;
std::map<uint32_t, Block> blocks;  // by segment
std::atomic<bool> failNext{false};
std::atomic<unsigned long> requests{0};

void releaseAll() {
    std::lock_guard guard(lock);
    // The table's own reset orphaned the selectors it held by then; a block taken since
    // has its selector orphaned here, so that no selector outlives the block's record.
    for (const auto& [segment, block] : blocks) DescriptorTable::instance().orphan(block.selector);
    blocks.clear();
    failNext.store(false);
    requests.store(0);
}

const ResetHook hook(1, releaseAll);

// The lowest segment where the paragraphs fit between held blocks; 0 when none.
uint32_t firstFit(uint32_t paragraphs) {
    uint32_t start = kFirstSegment;
    for (const auto& [segment, block] : blocks) {
        if (segment - start >= paragraphs) break;
        start = segment + block.paragraphs;
    }
    return kEndSegment - start >= paragraphs ? start : 0;
}

}  // namespace
}  // namespace vdm

extern "C" uint32_t GLOBALDOSALLOC(uint32_t bytes) {
    using namespace vdm;
    requests.fetch_add(1, std::memory_order_relaxed);
    if (failNext.exchange(false) || bytes == 0 || bytes > (kEndSegment - kFirstSegment) * 16)
        return 0;
    const uint32_t paragraphs = (bytes + 15) / 16;
    std::lock_guard guard(lock);
    const uint32_t segment = firstFit(paragraphs);
    if (segment == 0) return 0;
    auto selector = DescriptorTable::instance().allocate(segment * 16, paragraphs * 16 - 1);
    if (!selector) return 0;
    blocks.emplace(segment, Block{paragraphs, *selector});
    return segment << 16 | *selector;
}

extern "C" uint16_t GLOBALDOSFREE(uint16_t selector) {
    using namespace vdm;
    std::lock_guard guard(lock);
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        if (it->second.selector != selector) continue;
        DescriptorTable::instance().release(selector);
        blocks.erase(it);
        return 0;
    }
    return selector;
}

extern "C" void VdmFailNextDosAlloc(void) {
    vdm::failNext.store(true);
}

extern "C" unsigned long VdmDosAllocRequests(void) {
    return vdm::requests.load();
}

extern "C" unsigned VdmDosBlocksHeld(void) {
    std::lock_guard guard(vdm::lock);
    return static_cast<unsigned>(vdm::blocks.size());
}
