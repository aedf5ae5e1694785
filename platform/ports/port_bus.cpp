#include "ports/port_bus.h"

#include <mutex>
#include <shared_mutex>

#include "ports/standard_devices.h"
#include "win16.h"

namespace vdm {

// Made on first use, so that the machine's start may reach it before this file's
// initialisers have run. Through a pointer, so that every port access after the first
// costs a guard test and a load, with the construction out of its way.
PortBus& PortBus::instance() {
    static PortBus* const bus = [] {
        static PortBus made;
        return &made;
    }();
    return *bus;
}

void PortBus::reset() {
    disconnectAll();
    attachStandardDevices(*this);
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
    PortDevice* const owned = device.get();
    const unsigned ports = static_cast<unsigned>(last) - static_cast<unsigned>(first) + 1;
    // Owned before any port leads to it: if that fails, no port is left pointing at it.
    owned_.emplace(owned, Owned{std::move(device), ports});
    connect(first, last, owned);
}

void PortBus::connect(Port first, Port last, PortDevice* device) {
    // The ports taken over, counted in runs that led to one device.
    connected_ = true;
    PortDevice* previous = nullptr;
    unsigned run = 0;
    for (unsigned port = static_cast<uint16_t>(first); port <= static_cast<uint16_t>(last);
         ++port) {
        if (devices_[port] != previous) {
            disconnect(previous, run);
            previous = devices_[port];
            run = 0;
        }
        ++run;
        devices_[port] = device;
    }
    disconnect(previous, run);
}

void PortBus::disconnect(PortDevice* device, unsigned ports) {
    const auto it = owned_.find(device);
    if (it == owned_.end()) return;  // nothing, or a standard device the bus does not own
    it->second.ports -= ports;
    if (it->second.ports == 0) owned_.erase(it);
}

void PortBus::disconnectAll() {
    std::unique_lock lock(lock_);
    if (connected_) devices_.fill(nullptr);  // untouched pages stay untouched at the start
    connected_ = false;
    owned_.clear();
}

}  // namespace vdm

extern "C" uint8_t VdmPortIn(uint16_t port) {
    return vdm::PortBus::instance().in(vdm::Port{port});
}

extern "C" void VdmPortOut(uint16_t port, uint8_t value) {
    vdm::PortBus::instance().out(vdm::Port{port}, value);
}
