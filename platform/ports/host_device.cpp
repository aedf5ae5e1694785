// A host's device on the port bus: its C callbacks, copied at attach time.
#include "ports/port_bus.h"
#include "vbguard.h"
#include "vdm.h"

namespace vdm {
namespace {

class HostDevice final : public PortDevice {
  public:
    explicit HostDevice(const VdmPortDevice& device) : device_(device) {}

    // A callback that throws answers as an unconnected port does.
    uint8_t in(Port port) override {
        if (!device_.in) return kUnconnected;
        return vb::guarded(
            kUnconnected, [&] { return device_.in(device_.context, static_cast<uint16_t>(port)); });
    }
    void out(Port port, uint8_t value) override {
        if (device_.out)
            vb::guarded([&] { device_.out(device_.context, static_cast<uint16_t>(port), value); });
    }

  private:
    const VdmPortDevice device_;
};

}  // namespace
}  // namespace vdm

extern "C" int VdmAttachPorts(uint16_t first, uint16_t last, const VdmPortDevice* device) {
    if (!device || last < first) return 0;
    return vb::guarded(0, [&] {
        vdm::PortBus::instance().attach(vdm::Port{first}, vdm::Port{last},
                                        std::make_unique<vdm::HostDevice>(*device));
        return 1;
    });
}
