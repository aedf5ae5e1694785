/*
 * Keeps an error mode for each task, which SETERRORMODE swaps and the two getters read back for
 * the calling task.
 */
#include "kernel/error_mode.h"

#include "core/task_local.h"
#include "vdm.h"
#include "win16.h"

namespace vdm {
namespace {

struct ErrorMode {
    // A task's first SETERRORMODE therefore returns 0.
    uint16_t mode = 0;
};

}  // namespace

uint16_t taskErrorMode() {
    return taskValue<ErrorMode>().mode;
}

}  // namespace vdm

extern "C" uint16_t SETERRORMODE(uint16_t mode) {
    auto& task = vdm::taskValue<vdm::ErrorMode>();
    const uint16_t old = task.mode;
    task.mode = mode;
    return old;
}

extern "C" unsigned VdmTaskErrorMode(void) {
    return vdm::taskErrorMode();
}
