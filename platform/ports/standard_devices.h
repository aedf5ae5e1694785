// The devices an AT-class PC brings on its I/O ports. Each attach puts its device back into
// its power-on state first; the bus attaches them all at start and at every reset.
#pragma once

#include "ports/port_bus.h"

namespace vdm {

void attachCmosClock(PortBus& bus);      // 70h index, 71h data
void attachParallelPort(PortBus& bus);   // LPT1: 378h data, 379h status, 37Ah control
void attachSerialScratch(PortBus& bus);  // COM1's scratch register, 3FFh

// The machine's one Device, back in its power-on state (its reset()), answering first..last.
template <typename Device>
void attachAtPowerOn(PortBus& bus, Port first, Port last) {
    static Device device;
    device.reset();
    bus.attach(first, last, device);
}

inline void attachStandardDevices(PortBus& bus) {
    attachCmosClock(bus);
    attachParallelPort(bus);
    attachSerialScratch(bus);
}

}  // namespace vdm
