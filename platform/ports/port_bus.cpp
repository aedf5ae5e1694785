#include "ports/port_bus.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "core/reset.h"
#include "ports/standard_devices.h"
#include "win16.h"

namespace vdm {
namespace {

void resetBus() {
    PortBus& bus = PortBus::instance();
    bus.disconnectAll();
    attachStandardDevices(bus);
}

const ResetHook hook(0, resetBus);

}  // namespace

PortBus& PortBus::instance() {
    static PortBus* bus = [] {
        static PortBus b;
        attachStandardDevices(b);
        return &b;
    }();
    return *bus;
}

uint8_t PortBus::in(Port port) const {
    std::shared_lock lock(lock_);
    PortDevice* device = devices_[static_cast<uint16_t>(port)];
    return device ? device->in(port) : kUnconnected;
}

void PortBus::out(Port port, uint8_t value) {
    std::shared_lock lock(lock_);
    if (PortDevice* device = devices_[static_cast<uint16_t>(port)]) device->out(port, value);
}

void PortBus::attach(Port first, Port last, PortDevice& device) {
    std::unique_lock lock(lock_);
    connect(first, last, &device);
}

void PortBus::attach(Port first, Port last, std::unique_ptr<PortDevice> device) {
    std::unique_lock lock(lock_);
    kept_.push_back(std::move(device));
    connect(first, last, kept_.back().get());
}

void PortBus::connect(Port first, Port last, PortDevice* device) {
    for (unsigned port = static_cast<uint16_t>(first); port <= static_cast<uint16_t>(last); ++port)
        devices_[port] = device;
    // A kept device that no port leads to any more goes, so re-attaching piles nothing up.
    std::erase_if(kept_, [this](const auto& kept) {
        return std::find(devices_.begin(), devices_.end(), kept.get()) == devices_.end();
    });
}

void PortBus::disconnectAll() {
    std::unique_lock lock(lock_);
    devices_.fill(nullptr);
    kept_.clear();
}

}  // namespace vdm

extern "C" uint8_t VdmPortIn(uint16_t port) {
    return vdm::PortBus::instance().in(vdm::Port{port});
}

extern "C" void VdmPortOut(uint16_t port, uint8_t value) {
    vdm::PortBus::instance().out(vdm::Port{port}, value);
}
