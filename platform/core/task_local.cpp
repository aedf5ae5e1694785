#include "core/task_local.h"

#include <atomic>

#include "core/reset.h"

namespace vdm {
namespace {

// Starts at 1 so that a task's first touch also sets its state up.
std::atomic<uint64_t> generation{1};

const ResetHook hook(0, [] { generation.fetch_add(1, std::memory_order_relaxed); });

}  // namespace

uint64_t resetGeneration() {
    return generation.load(std::memory_order_relaxed);
}

}  // namespace vdm
