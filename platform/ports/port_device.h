// What sits on the emulated PC's I/O port bus: a device answers the byte-wide IN and OUT
// of the ports it is attached to.
#pragma once

#include <cstdint>

namespace vdm {

// A 16-bit I/O port number, kept apart from the byte values that travel on it.
enum class Port : uint16_t {};

// What a port with no device answers: nothing drives the data lines, so they read high.
inline constexpr uint8_t kUnconnected = 0xFF;

// Called from whichever thread does the port access, possibly several at once, so a device
// keeps its own state consistent.
class PortDevice {
  public:
    virtual ~PortDevice() = default;
    virtual uint8_t in(Port port) = 0;
    virtual void out(Port port, uint8_t value) = 0;
};

}  // namespace vdm
