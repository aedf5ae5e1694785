// A port device for tests: records every access the bus passes it and answers IN with a
// fixed byte.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "vdm.h"

struct PortAccess {
    bool out;
    uint16_t port;
    uint8_t value;  // written, or answered
    bool operator==(const PortAccess&) const = default;
};

// The attached device carries a bare pointer to this object, so the recorder must outlive its time
// on the bus, which ends when other attaches or a reset take its ports.
class PortRecorder {
  public:
    explicit PortRecorder(uint8_t answer = 0xA5) : answer_(answer) {}

    // Passes on the result of VdmAttachPorts, zero when the range is refused. One recorder can be
    // attached over several ranges, and they share one list.
    int attach(uint16_t first, uint16_t last) {
        const VdmPortDevice device{this, &PortRecorder::in, &PortRecorder::out};
        return VdmAttachPorts(first, last, &device);
    }

    // Returns a copy made under the lock, so the caller can examine it while other threads go on
    // recording.
    std::vector<PortAccess> accesses() {
        std::lock_guard lock(mutex_);
        return accesses_;
    }

  private:
    static uint8_t in(void* context, uint16_t port) {
        auto* self = static_cast<PortRecorder*>(context);
        std::lock_guard lock(self->mutex_);
        self->accesses_.push_back({false, port, self->answer_});
        return self->answer_;
    }
    static void out(void* context, uint16_t port, uint8_t value) {
        auto* self = static_cast<PortRecorder*>(context);
        std::lock_guard lock(self->mutex_);
        self->accesses_.push_back({true, port, value});
    }

    const uint8_t answer_;
    // Guards accesses_, because in and out can run on several threads at once.
    std::mutex mutex_;
    std::vector<PortAccess> accesses_;
};
