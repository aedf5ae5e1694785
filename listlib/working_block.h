// The memory a sort works in. A fresh block costs a page fault for each of its pages at its
// first use, which for a large sort is a good part of the sort; so a block of kKeptFrom bytes
// or more is kept when its sort ends (the largest one, one at a time) and serves the next
// large sort that fits in it. The kept block is given back when the library unloads.
#pragma once

#include <cstddef>

namespace listlib {

class WorkingBlock {
  public:
    static constexpr size_t kKeptFrom = size_t(1) << 20;

    // At least bytes bytes, or none (data() null) when memory runs out.
    explicit WorkingBlock(size_t bytes);
    ~WorkingBlock();
    WorkingBlock(const WorkingBlock&) = delete;
    WorkingBlock& operator=(const WorkingBlock&) = delete;

    void* data() const { return data_; }

  private:
    void* data_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace listlib
