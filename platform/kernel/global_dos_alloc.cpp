// GLOBALDOSALLOC and GLOBALDOSFREE: paragraph-aligned blocks of the emulated conventional
// memory that real-mode DOS can address.
#include "kernel/global_dos_alloc.h"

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

}  // namespace

// Made on first use, so that the machine's start may reach it before this file's
// initialisers have run (a mutex is not constant-initialised everywhere).
DosBlocks& DosBlocks::instance() {
    static DosBlocks blocks;
    return blocks;
}

uint32_t DosBlocks::firstFit(uint32_t paragraphs) const {
    uint32_t start = kFirstSegment;
    for (const auto& [segment, block] : bySegment_) {
        if (segment - start >= paragraphs) break;
        start = segment + block.paragraphs;
    }
    return kEndSegment - start >= paragraphs ? start : 0;
}

uint32_t DosBlocks::allocate(uint32_t bytes) {
    requests_.fetch_add(1, std::memory_order_relaxed);
    if (failNext_.take() || bytes == 0 || bytes > (kEndSegment - kFirstSegment) * 16) return 0;
    const uint32_t paragraphs = (bytes + 15) / 16;
    std::lock_guard guard(lock_);
    const uint32_t segment = firstFit(paragraphs);
    if (segment == 0) return 0;
    // The record first: if there is no memory for it, no selector has been taken.
    Block& block = bySegment_.emplace(segment, Block{paragraphs, 0}).first->second;
    const uint16_t selector =
        DescriptorTable::instance().allocate(segment * 16, paragraphs * 16 - 1);
    if (!selector) {
        bySegment_.erase(segment);
        return 0;
    }
    block.selector = selector;
    return segment << 16 | selector;
}

bool DosBlocks::free(uint16_t selector) {
    std::lock_guard guard(lock_);
    for (auto it = bySegment_.begin(); it != bySegment_.end(); ++it) {
        if (it->second.selector != selector) continue;
        DescriptorTable::instance().release(selector);
        bySegment_.erase(it);
        return true;
    }
    return false;
}

unsigned DosBlocks::held() {
    std::lock_guard guard(lock_);
    return static_cast<unsigned>(bySegment_.size());
}

void DosBlocks::reset() {
    std::lock_guard guard(lock_);
    // The table's own reset orphaned the selectors it held by then; a block taken since
    // has its selector orphaned here, so that no selector outlives the block's record.
    for (const auto& [segment, block] : bySegment_)
        DescriptorTable::instance().orphan(block.selector);
    bySegment_.clear();
    requests_.store(0);
    failNext_.reset();
}

}  // namespace vdm

extern "C" uint32_t GLOBALDOSALLOC(uint32_t bytes) {
    return vb::guarded(0u, [&] { return vdm::DosBlocks::instance().allocate(bytes); });
}

extern "C" uint16_t GLOBALDOSFREE(uint16_t selector) {
    return vdm::DosBlocks::instance().free(selector) ? 0 : selector;
}

extern "C" void VdmFailNextDosAlloc(void) {
    vdm::DosBlocks::instance().failNext();
}

extern "C" unsigned long VdmDosAllocRequests(void) {
    return vdm::DosBlocks::instance().requests();
}

extern "C" unsigned VdmDosBlocksHeld(void) {
    return vdm::DosBlocks::instance().held();
}
