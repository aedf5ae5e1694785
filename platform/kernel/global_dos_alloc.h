// The blocks of conventional memory that GLOBALDOSALLOC hands out, each with a selector of
// the machine's one descriptor table.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "core/fail_next.h"

namespace vdm {

class DosBlocks {
  public:
    static DosBlocks& instance();

    // A block of at least the bytes, as segment << 16 | selector; 0 when none.
    uint32_t allocate(uint32_t bytes);
    // False when the selector is no block's.
    bool free(uint16_t selector);
    unsigned held();
    unsigned long requests() const { return requests_.load(std::memory_order_relaxed); }
    // Fails the next request (VdmFailNextDosAlloc).
    void failNext() { failNext_.arm(); }
    // Every block released (its selector orphaned), no request counted or failed.
    void reset();

  private:
    struct Block {
        uint32_t paragraphs;
        uint16_t selector;
    };

    DosBlocks() = default;
    // The lowest segment where the paragraphs fit between held blocks; 0 when none.
    uint32_t firstFit(uint32_t paragraphs) const;

    std::mutex lock_;
    std::map<uint32_t, Block> bySegment_;
    std::atomic<unsigned long> requests_{0};
    FailNext failNext_;
};

}  // namespace vdm
