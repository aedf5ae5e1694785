// DOS requests as a test makes them through DOS3CALL, and what they leave.
#pragma once

#include <string>
#include <vector>

#include "vdm.h"
#include "win16.h"

struct Found {
    bool ok = false;
    uint16_t error = 0;  // AX when carry is set
    std::string name;
    uint8_t attribute = 0;
    uint32_t size = 0;
};

inline const VdmDiskTransferArea& transferArea() {
    VdmRegisters regs{};
    regs.eax = 0x2F00;
    DOS3CALL(&regs);
    return *static_cast<const VdmDiskTransferArea*>(regs.es_bx);
}

inline Found foundBy(const VdmRegisters& regs) {
    Found found;
    found.ok = !(regs.flags & VDM_CARRY);
    if (!found.ok) {
        found.error = regs.eax & 0xFFFF;
        return found;
    }
    const VdmDiskTransferArea& dta = transferArea();
    found.name = dta.name;
    found.attribute = dta.attribute;
    found.size = dta.size;
    return found;
}

inline Found findFirst(const char* fileSpec, uint16_t attributes) {
    VdmRegisters regs{};
    regs.eax = 0x4E00;
    regs.ecx = attributes;
    regs.ds_dx = fileSpec;
    DOS3CALL(&regs);
    return foundBy(regs);
}

inline Found findNext() {
    VdmRegisters regs{};
    regs.eax = 0x4F00;
    DOS3CALL(&regs);
    return foundBy(regs);
}

// Set current folder (3Bh): true when it was set.
inline bool setCurrentFolder(const char* path) {
    VdmRegisters regs{};
    regs.eax = 0x3B00;
    regs.ds_dx = path;
    DOS3CALL(&regs);
    return !(regs.flags & VDM_CARRY);
}

// The names a search finds, in order; empty when find first fails.
inline std::vector<std::string> findAll(const char* fileSpec, uint16_t attributes) {
    std::vector<std::string> names;
    for (Found f = findFirst(fileSpec, attributes); f.ok; f = findNext()) names.push_back(f.name);
    return names;
}

// What get disk free space (36h) answers for a drive number (0 = the current drive).
struct Space {
    uint16_t ax, bx, cx, dx;
};

inline Space freeSpace(uint16_t drive) {
    VdmRegisters regs{};
    regs.eax = 0x3600;
    regs.edx = drive;
    DOS3CALL(&regs);
    return {static_cast<uint16_t>(regs.eax), static_cast<uint16_t>(regs.ebx),
            static_cast<uint16_t>(regs.ecx), static_cast<uint16_t>(regs.edx)};
}

inline unsigned long totalDosRequests() {
    unsigned long total = 0;
    for (unsigned function = 0; function < 256; ++function) total += VdmDosRequests(function);
    return total;
}
