// COM1's scratch register: a byte of the UART with no function, which reads back what was
// last written. Programs probe for a 16450 or later this way. The rest of COM1 is not
// emulated and its ports read as unconnected.
#include <atomic>

#include "ports/standard_devices.h"

namespace vdm {
namespace {

constexpr Port kScratchPort{0x3FF};

class SerialScratch final : public PortDevice {
  public:
    void reset() { byte_.store(0, std::memory_order_relaxed); }
    uint8_t in(Port) override { return byte_.load(std::memory_order_relaxed); }
    void out(Port, uint8_t value) override { byte_.store(value, std::memory_order_relaxed); }

  private:
    std::atomic<uint8_t> byte_{0};
};

}  // namespace

void attachSerialScratch(PortBus& bus) {
    attachAtPowerOn<SerialScratch>(bus, kScratchPort, kScratchPort);
}

}  // namespace vdm
