// MEMIOLIB: any sequence of PEEK, POKE, INP and OUT with any arguments, the selector
// failure switch and the processor-mode switch between them. A PEEK answers the last byte
// POKEd at its address (0 while no selector can be had), no selector stays held, no access
// is refused, and afterwards the emulated memory differs from the boot image only where a
// POKE went through: checked around every address accessed and where a mistaken address
// would land (wrapped at 1 MB, the segment or the offset dropped). Each input ends with the
// machine as it began, without a full reset, which would cost more than the calls.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "memiolib.h"
#include "vdm.h"

namespace {

std::vector<uint8_t> memoryNow() {
    std::vector<uint8_t> bytes(VDM_MEMORY_SIZE);
    require(VdmReadLinear(0, bytes.data(), bytes.size()) == 1, "VdmReadLinear of all memory");
    return bytes;
}

const std::vector<uint8_t>& bootImage() {
    static const std::vector<uint8_t> image = (VdmReset(), memoryNow());
    return image;
}

// Ports that read back what was written (the parallel port's data latch, the serial port's
// scratch register), and whether a port answers as unconnected (FFh).
bool readsBack(uint16_t port) {
    return port == 0x378 || port == 0x3FF;
}
bool unconnected(uint16_t port) {
    return !(port >= 0x70 && port <= 0x71) && !(port >= 0x378 && port <= 0x37A) && port != 0x3FF;
}

std::string at(uint16_t segment, uint16_t offset) {
    return std::to_string(segment) + ":" + std::to_string(offset);
}

enum Op : uint8_t { Peek, Poke, Inp, Out, FailNextSelector, SetMode, kOps };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t>& boot = bootImage();
    FuzzedDataProvider in(data, size);
    std::map<uint32_t, uint8_t> poked;  // linear address: byte written
    std::map<uint16_t, uint8_t> ports;  // read-back ports written so far
    std::set<uint32_t> watched;         // addresses around which the memory is compared
    bool realMode = false, failNext = false;
    uint16_t segment = 0, offset = 0;
    const unsigned long faults = VdmSelectorFaults();

    while (in.remaining_bytes() > 0) {
        const auto op = Op(in.ConsumeIntegralInRange<uint8_t>(0, kOps - 1));
        const bool access = op == Peek || op == Poke;
        // Most accesses go to a fresh address; the rest to the last one, to read back.
        if (access && in.ConsumeBool()) {
            segment = in.ConsumeIntegral<uint16_t>();
            offset = in.ConsumeIntegral<uint16_t>();
        }
        const uint32_t linear = uint32_t(segment) * 16 + offset;
        if (access) watched.insert({linear, linear & 0xFFFFF, uint32_t(segment) * 16, offset});
        // A PEEK or POKE gets a selector unless the machine is in real mode or DPMI refuses.
        const bool selector = access && !realMode && !failNext;
        if (access && !realMode) failNext = false;

        switch (op) {
            case Peek: {
                const int16_t got = PEEK(int16_t(segment), int16_t(offset));
                const auto it = poked.find(linear);
                const uint8_t expected = it != poked.end() ? it->second : boot[linear];
                require(got == (selector ? expected : 0),
                        "PEEK " + at(segment, offset) + " = " + std::to_string(got));
                break;
            }
            case Poke: {
                const auto value = in.ConsumeIntegral<int16_t>();
                POKE(int16_t(segment), int16_t(offset), value);
                if (selector) poked[linear] = uint8_t(value);
                break;
            }
            case Inp: {
                const auto port = in.ConsumeIntegral<uint16_t>();
                const int16_t got = INP(int16_t(port));
                require(got >= 0 && got <= 255, "INP " + std::to_string(port) + " out of 0-255");
                if (unconnected(port))
                    require(got == 0xFF, "INP of unconnected port " + std::to_string(port));
                if (const auto it = ports.find(port); it != ports.end())
                    require(got == it->second, "INP " + std::to_string(port) + " not read back");
                break;
            }
            case Out: {
                const auto port = in.ConsumeIntegral<uint16_t>();
                const auto value = in.ConsumeIntegral<int16_t>();
                OUT(int16_t(port), value);
                if (readsBack(port)) ports[port] = uint8_t(value);
                break;
            }
            case FailNextSelector:
                VdmFailNextSegmentToDescriptor();
                failNext = true;
                break;
            case SetMode:
                realMode = in.ConsumeBool();
                VdmSetRealMode(realMode);
                break;
            case kOps:
                break;
        }
        require(VdmSelectorsHeld() == 0, "a selector is held after a call");
        require(VdmSelectorFaults() == faults, "an access through a bad selector");
    }

    constexpr uint32_t kAround = 32;
    for (uint32_t centre : watched) {
        const uint32_t from = centre < kAround ? 0 : centre - kAround;
        const uint32_t to = std::min(VDM_MEMORY_SIZE, centre + kAround);
        uint8_t now[2 * kAround];
        require(VdmReadLinear(from, now, to - from) == 1, "VdmReadLinear");
        for (uint32_t a = from; a < to; ++a) {
            const auto it = poked.find(a);
            require(now[a - from] == (it != poked.end() ? it->second : boot[a]),
                    "memory at linear " + std::to_string(a) + " changed");
        }
    }

    // Back to the machine as it began: the boot bytes, protected mode, no failure pending.
    for (const auto& [address, byte] : poked) VdmWriteLinear(address, &boot[address], 1);
    VdmSetRealMode(0);
    if (failNext) PEEK(0, 0);
    return 0;
}
