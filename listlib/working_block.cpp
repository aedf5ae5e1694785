#include "working_block.h"

#include <mutex>
#include <new>
#include <utility>

namespace listlib {
namespace {

struct Kept {
    void* data = nullptr;
    size_t bytes = 0;
    ~Kept() { ::operator delete[](data); }
};

std::mutex kept_mutex;
Kept kept;

}  // namespace

WorkingBlock::WorkingBlock(size_t bytes) : bytes_(bytes) {
    if (bytes >= kKeptFrom) {
        void* smaller = nullptr;
        {
            const std::lock_guard<std::mutex> lock(kept_mutex);
            if (kept.bytes >= bytes) {
                data_ = std::exchange(kept.data, nullptr);
                bytes_ = std::exchange(kept.bytes, 0);
                return;
            }
            // Too small for this sort: the block this one makes will be kept instead.
            smaller = std::exchange(kept.data, nullptr);
            kept.bytes = 0;
        }
        ::operator delete[](smaller);
    }
    data_ = ::operator new[](bytes, std::nothrow);
}

WorkingBlock::~WorkingBlock() {
    if (data_ && bytes_ >= kKeptFrom) {
        const std::lock_guard<std::mutex> lock(kept_mutex);
        if (bytes_ > kept.bytes) {
            std::swap(data_, kept.data);
            std::swap(bytes_, kept.bytes);
        }
    }
    ::operator delete[](data_);
}

}  // namespace listlib
