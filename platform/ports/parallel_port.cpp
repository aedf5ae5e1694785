// LPT1 with a printer that is online and idle: the data register latches what was written
// and reads it back, the status register reads ready, the control register keeps its low
// five bits (strobe, auto feed, init, select, interrupt enable); the others read high.
#include <atomic>

#include "ports/standard_devices.h"

namespace vdm {
namespace {

constexpr Port kDataPort{0x378};
constexpr Port kStatusPort{0x379};
constexpr Port kControlPort{0x37A};

// Not busy, no acknowledge pulse, paper present, selected, no error; bits 0-2 unused (high).
constexpr uint8_t kReady = 0xDF;
constexpr uint8_t kControlBits = 0x1F;
// What the BIOS leaves after initialising the port: init released, printer selected.
constexpr uint8_t kControlAtBoot = 0x0C;

class ParallelPort final : public PortDevice {
  public:
    void reset() {
        data_.store(0, std::memory_order_relaxed);
        control_.store(kControlAtBoot, std::memory_order_relaxed);
    }

    uint8_t in(Port port) override {
        if (port == kDataPort) return data_.load(std::memory_order_relaxed);
        if (port == kStatusPort) return kReady;
        return control_.load(std::memory_order_relaxed) | static_cast<uint8_t>(~kControlBits);
    }

    void out(Port port, uint8_t value) override {
        if (port == kDataPort) data_.store(value, std::memory_order_relaxed);
        if (port == kControlPort) control_.store(value & kControlBits, std::memory_order_relaxed);
    }

  private:
    std::atomic<uint8_t> data_{0};
    std::atomic<uint8_t> control_{kControlAtBoot};
};

}  // namespace

void attachParallelPort(PortBus& bus) {
    attachAtPowerOn<ParallelPort>(bus, kDataPort, kControlPort);
}

}  // namespace vdm
