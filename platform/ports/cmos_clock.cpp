// The AT's real-time clock and CMOS RAM (an MC146818): OUT 70h selects a register, 71h
// reads or writes it. The clock registers show the host's local time, in BCD and 24-hour
// mode as the BIOS sets it up; they cannot be set, since the machine's time is the host's.
#include <atomic>
#include <ctime>

#include "host/host_facts.h"
#include "ports/standard_devices.h"

namespace vdm {
namespace {

constexpr Port kIndexPort{0x70};
constexpr Port kDataPort{0x71};
constexpr unsigned kRegisters = 128;  // bit 7 of the index masks the NMI on a real AT

enum Register : uint8_t {
    kSeconds = 0x00,
    kMinutes = 0x02,
    kHours = 0x04,
    kDayOfWeek = 0x06,  // 1 = Sunday
    kDayOfMonth = 0x07,
    kMonth = 0x08,
    kYear = 0x09,  // within the century
    kStatusA = 0x0A,
    kStatusB = 0x0B,
    kStatusC = 0x0C,
    kStatusD = 0x0D,
    kCentury = 0x32,
};

// Status A: no update in progress, 32.768 kHz time base, 1024 Hz rate; B: 24-hour, BCD, no
// interrupts enabled; C: no interrupt pending; D: battery good, contents valid.
constexpr uint8_t kStatusValues[] = {0x26, 0x02, 0x00, 0x80};

constexpr uint8_t bcd(int value) {
    return static_cast<uint8_t>(value / 10 << 4 | value % 10);
}

constexpr bool isStatus(uint8_t index) {
    return index >= kStatusA && index <= kStatusD;
}

constexpr bool isClock(uint8_t index) {
    switch (index) {
        case kSeconds:
        case kMinutes:
        case kHours:
        case kDayOfWeek:
        case kDayOfMonth:
        case kMonth:
        case kYear:
        case kCentury:
            return true;
        default:
            return false;
    }
}

// Read afresh at every access, so the clock runs with the host's.
uint8_t clockRegister(uint8_t index) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!hostLocalTime(now, local)) return 0;
    const int year = local.tm_year + 1900;
    switch (index) {
        case kSeconds:
            return bcd(local.tm_sec % 60);  // a leap second shows as 00
        case kMinutes:
            return bcd(local.tm_min);
        case kHours:
            return bcd(local.tm_hour);
        case kDayOfWeek:
            return bcd(local.tm_wday + 1);
        case kDayOfMonth:
            return bcd(local.tm_mday);
        case kMonth:
            return bcd(local.tm_mon + 1);
        case kYear:
            return bcd(year % 100);
        default:
            return bcd(year / 100 % 100);
    }
}

class CmosClock final : public PortDevice {
  public:
    void reset() {
        index_.store(0, std::memory_order_relaxed);
        for (auto& byte : ram_) byte.store(0, std::memory_order_relaxed);
    }

    uint8_t in(Port port) override {
        if (port != kDataPort) return kUnconnected;  // the index port is write-only
        const uint8_t index = index_.load(std::memory_order_relaxed);
        if (isStatus(index)) return kStatusValues[index - kStatusA];
        if (isClock(index)) return clockRegister(index);
        return ram_[index].load(std::memory_order_relaxed);
    }

    void out(Port port, uint8_t value) override {
        if (port == kIndexPort) {
            index_.store(value % kRegisters, std::memory_order_relaxed);
            return;
        }
        const uint8_t index = index_.load(std::memory_order_relaxed);
        if (!isStatus(index) && !isClock(index))
            ram_[index].store(value, std::memory_order_relaxed);
    }

  private:
    std::atomic<uint8_t> index_{0};
    std::atomic<uint8_t> ram_[kRegisters] = {};
};

}  // namespace

void attachCmosClock(PortBus& bus) {
    attachAtPowerOn<CmosClock>(bus, kIndexPort, kDataPort);
}

}  // namespace vdm
