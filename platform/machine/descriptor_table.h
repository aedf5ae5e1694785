// The machine's one table of protected-mode descriptors. A selector maps a run of the
// emulated real-mode memory (a base and a limit); it is given out and freed one at a time.
// Lock-free: a descriptor is a single atomic word, so a selector is taken with one CAS
// and an access through it checks one load. A thread (where thread-local storage is
// native) may also own one entry that only it takes, with a plain store, and that its own
// release gives back with another: the single access of a PEEK or POKE needs no
// read-modify-write at all. Own entries are capped at an eighth of the table, and only its
// thread can give one back, so that however many threads live the rest of the table serves
// every other selector from the shared walk.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vdm {

class DescriptorTable {
  public:
    static constexpr unsigned kEntries = 8192;  // index 0 is never given out
    static constexpr unsigned kOwnEntriesAtMost = kEntries / 8;

    static DescriptorTable& instance() { return table_; }

    // A fresh selector for linear base .. base + limit; 0, the null selector, when the table
    // is full or the run leaves the emulated memory. A plain value rather than std::optional,
    // which GCC returns through the stack and reloads whole after partial stores, a stall on
    // every PEEK.
    uint16_t allocate(uint32_t base, uint32_t limit);
    // False when the selector is not held. An orphan is freed, but it answers false too.
    bool release(uint16_t selector);
    // The held selector no longer counts, serves no access and is given out again only when
    // the table has no free entry; its holder's release frees it. Every held selector
    // becomes an orphan at reset, so a call still running on the other side of a reset
    // neither reaches the memory of a selector given out after it nor leaves one held.
    void orphan(uint16_t selector);
    // A thread's own entry becomes an ordinary one again (its thread has ended).
    void disown(unsigned index);
    // Refused (false, nothing copied, a fault counted) for a selector not held or a run
    // past the limit.
    bool read(uint16_t selector, uint16_t offset, void* bytes, size_t count);
    bool write(uint16_t selector, uint16_t offset, const void* bytes, size_t count);

    unsigned held() const;  // orphans not counted
    unsigned long faults() const { return faults_.load(std::memory_order_relaxed); }
    void reset();  // every held selector an orphan, no faults counted

  private:
    DescriptorTable() = default;
    static DescriptorTable table_;  // constant-initialised: no guard on the way to it

    // Out of line, so that the own entry's path inlines into the requests: the thread's
    // first selector, or one while its own entry is held.
    [[gnu::noinline]] uint16_t takeShared(uint64_t word);
    // The first free entry from the thread's home on, taken with the word; 0 for none.
    uint16_t walk(uint64_t word);
    // Where the access lands; false (a fault counted) when it is refused.
    bool linearFor(uint16_t selector, uint16_t offset, size_t count, uint32_t& linear);
    static void orphan(std::atomic<uint64_t>& entry);

    std::atomic<uint64_t> entries_[kEntries] = {};
    std::atomic<unsigned long> faults_{0};
    std::atomic<unsigned> ownEntries_{0};  // entries that are some live thread's own
};

}  // namespace vdm
