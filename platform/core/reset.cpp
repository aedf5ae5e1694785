/*
 * Keeps reset hooks in a list sorted by stage and runs them in that order on a reset.
 */
#include "core/reset.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "vdm.h"

namespace vdm {
namespace {

// Built on first call, so static hooks in other files can register before this file's initialisers
// run.
std::vector<std::pair<int, void (*)()>>& hooks() {
    static std::vector<std::pair<int, void (*)()>> list;
    return list;
}

}  // namespace

ResetHook::ResetHook(int stage, void (*reset)()) {
    auto& list = hooks();
    // Equal stages keep their order of registration.
    list.insert(std::upper_bound(list.begin(), list.end(), stage,
                                 [](int s, const auto& hook) { return s < hook.first; }),
                {stage, reset});
}

void resetAll() {
    for (const auto& hook : hooks()) hook.second();
}

}  // namespace vdm

extern "C" void VdmReset(void) {
    vdm::resetAll();
}
