// The media ID record of generic IOCTL 440Dh, CX = 0866h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vdm::dos {

#pragma pack(push, 1)
struct MediaId {
    uint16_t infoLevel;  // 00h: 0
    uint32_t serial;     // 02h: the volume serial number
    char label[11];      // 06h: "NO NAME    " without a label
    char fileSystem[8];  // 11h: "FAT16   "
};
#pragma pack(pop)
static_assert(offsetof(MediaId, serial) == 0x02);
static_assert(offsetof(MediaId, label) == 0x06);
static_assert(offsetof(MediaId, fileSystem) == 0x11);
static_assert(sizeof(MediaId) == 0x19);

}  // namespace vdm::dos
