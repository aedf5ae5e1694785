/*
 * Reads and fills the far pointers of a request through its registers. Names and structures come
 * from host pointers carried beside the register pairs, which count in protected mode only, so
 * those getters give null in real mode. Copies to emulated memory use the register values instead,
 * through the descriptor table or as segment times 16 plus offset.
 */
#include "dos/far_address.h"

#include "core/registers.h"
#include "machine/descriptor_table.h"
#include "machine/memory.h"

namespace vdm::dos {

const char* FarAddresses::name(FarPair pair) const {
    if (!reachCaller()) return nullptr;
    return static_cast<const char*>(pair == FarPair::DsDx ? regs_.ds_dx : callerBuffer(pair));
}

// DS:DX carries names only, which a request reads but never writes.
void* FarAddresses::callerBuffer(FarPair pair) const {
    if (!reachCaller()) return nullptr;
    return pair == FarPair::EsBx ? regs_.es_bx : pair == FarPair::EsDi ? regs_.es_di : nullptr;
}

uint16_t& FarAddresses::segmentRegister(FarPair pair) const {
    return pair == FarPair::DsDx ? regs_.ds : regs_.es;
}

uint32_t& FarAddresses::offsetRegister(FarPair pair) const {
    return pair == FarPair::DsDx ? regs_.edx : pair == FarPair::EsBx ? regs_.ebx : regs_.edi;
}

bool FarAddresses::write(FarPair pair, const void* bytes, size_t count) const {
    // The offset is the low 16 bits only; the upper half of the 32-bit register is ignored.
    const auto offset = static_cast<uint16_t>(offsetRegister(pair));
    const uint16_t segment = segmentRegister(pair);
    if (mode_ == Mode::Protected)
        return DescriptorTable::instance().write(segment, offset, bytes, count);
    // The bytes go one at a time so that the offset can wrap: from offset FFFFh, the second byte
    // lands at offset 0 of the same segment.
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
        Memory::instance().write(uint32_t{segment} * 16 + ((offset + i) & 0xFFFF), in[i]);
    return true;
}

void FarAddresses::answer(FarPair pair, void* memory) const {
    segmentRegister(pair) = 0;
    setLow16(offsetRegister(pair), 0);
    if (pair == FarPair::DsDx)
        regs_.ds_dx = memory;
    else if (pair == FarPair::EsBx)
        regs_.es_bx = memory;
    else
        regs_.es_di = memory;
}

}  // namespace vdm::dos
