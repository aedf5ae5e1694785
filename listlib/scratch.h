// A sort's second buffer: either a block the caller already holds (behind a working copy) or
// one taken from the heap at the size the sort asks for, once it knows it and before it moves
// any element, and released with this object.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace listlib {

template <class T>
class Scratch {
  public:
    Scratch() = default;  // nothing held: take() allocates
    Scratch(T* held, size_t capacity) : block_(held), capacity_(capacity) {}

    // Room for count (at least 1) elements, or nullptr when the memory cannot be had.
    T* take(size_t count) {
        if (count <= capacity_) return block_;
        owned_.reset(new (std::nothrow) T[count]);
        if (!owned_) return nullptr;
        capacity_ = count;
        return block_ = owned_.get();
    }

  private:
    std::unique_ptr<T[]> owned_;
    T* block_ = nullptr;
    size_t capacity_ = 0;
};

}  // namespace listlib
