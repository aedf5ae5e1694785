// The emulated PC's I/O port bus: 65536 byte-wide ports, each connected to at most one
// device. Port accesses share a reader lock; attaching and resetting take it alone, so a
// device is never destroyed or replaced under an access in progress.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "ports/port_device.h"
#include "ports/writer_preferring_lock.h"

namespace vdm {

class PortBus {
  public:
    static constexpr unsigned kPorts = 0x10000;

    static PortBus& instance();

    uint8_t in(Port port) const;
    void out(Port port, uint8_t value);
    // From now on the device answers first..last (first <= last), in place of what did.
    void attach(Port first, Port last, PortDevice& device);
    // The same for a device the bus owns until reset.
    void attach(Port first, Port last, std::unique_ptr<PortDevice> device);
    // Every owned device destroyed, only the standard devices attached, each at power-on.
    void reset();

  private:
    // A device the bus owns, with the number of ports that lead to it: it goes when the
    // last of them is taken over, so re-attaching piles nothing up.
    struct Owned {
        std::unique_ptr<PortDevice> device;
        unsigned ports;
    };

    PortBus() = default;
    // Every port unconnected, every owned device destroyed.
    void disconnectAll();
    // Costs one step per port connected, however many devices the bus owns.
    void connect(Port first, Port last, PortDevice* device);
    void disconnect(PortDevice* device, unsigned ports);

    mutable WriterPreferringLock lock_;
    // No initialiser: the one bus (instance()) has static storage, so its ports start
    // unconnected without a pass over the table's 512 KB while libvdm loads.
    std::array<PortDevice*, kPorts> devices_;
    bool connected_ = false;  // a port has been connected since the last disconnectAll
    std::unordered_map<PortDevice*, Owned> owned_;
};

}  // namespace vdm
