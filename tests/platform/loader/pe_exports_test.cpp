// The PE header reader that chooses a VDM.DLL, over a small DLL image built here in both
// layouts: a whole one gives its machine and names; any count, size or offset that reaches
// outside the bytes, alone or multiplied or added in 32 bits, gives none, and reads nothing
// outside them (the sanitizer builds see to that).
#include "pe_exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using vdm::import::peExports;

// Where the image below puts each part.
constexpr uint32_t kNtHeaders = 0x40;
// The 4-byte signature and the 20-byte file header come first, 18h bytes together, so this is 58h.
constexpr uint32_t kOptional = kNtHeaders + 0x18;
// The section's address differs from its offset in the file, so a reader that took one for the
// other would land at 1000h, outside the 400h bytes of the image.
constexpr uint32_t kSectionRva = 0x1000, kSectionOffset = 0x200, kSectionSize = 0x200;
// The directory takes 28h bytes and the table two entries of 4, so the first name can start at
// 230h.
constexpr uint32_t kNamesTable = kSectionOffset + 0x28;  // after the export directory
constexpr uint32_t kFirstName = kSectionOffset + 0x30, kSecondName = kSectionOffset + 0x48;

// The offset is not checked: it must leave four bytes inside the image. Copying the bytes lets it
// have any alignment.
void put32(Bytes& image, uint32_t at, uint32_t value) {
    std::memcpy(image.data() + at, &value, 4);
}
void put16(Bytes& image, uint32_t at, uint16_t value) {
    std::memcpy(image.data() + at, &value, 2);
}

// The two layouts keep the directory count and the directories at different offsets, so code that
// changes those fields must go through the layout.
struct Layout {
    uint16_t machine, magic;
    uint32_t countOffset, directoriesOffset;  // in the optional header
};
constexpr Layout kPe32Plus{0x8664, 0x20B, 0x6C, 0x70}, kPe32{0x14C, 0x10B, 0x5C, 0x60};

// The section table follows the optional header, which ends after 16 directories of 8 bytes: at
// 58h + 70h + 80h = 148h for PE32+, and at 138h for PE32.
uint32_t sectionTable(const Layout& layout) {
    return kOptional + layout.directoriesOffset + 16 * 8;
}
uint32_t exportDirectory() {
    return kSectionOffset;
}

// A DLL whose one section holds the export directory, its table of two names and the names.
Bytes image(const Layout& layout) {
    // 400h bytes, all zero at first, so a field not set below reads as zero.
    Bytes bytes(kSectionOffset + kSectionSize);
    put16(bytes, 0, 0x5A4D);
    put32(bytes, 0x3C, kNtHeaders);
    put32(bytes, kNtHeaders, 0x4550);
    put16(bytes, kNtHeaders + 0x04, layout.machine);
    put16(bytes, kNtHeaders + 0x06, 1);
    // The size of the optional header, which tells a reader where the section table starts; it
    // must agree with sectionTable.
    put16(bytes, kNtHeaders + 0x14, uint16_t(layout.directoriesOffset + 16 * 8));
    put16(bytes, kNtHeaders + 0x16, 0x2002);  // an executable DLL
    put16(bytes, kOptional, layout.magic);
    put32(bytes, kOptional + layout.countOffset, 16);
    // The first directory entry is the export directory's: its address, then its size. 60h bytes
    // take in the directory, the table and both names, the last of which ends at 251h in the file.
    put32(bytes, kOptional + layout.directoriesOffset, kSectionRva);
    put32(bytes, kOptional + layout.directoriesOffset + 4, 0x60);
    const uint32_t section = sectionTable(layout);
    std::memcpy(bytes.data() + section, ".edata", 6);
    put32(bytes, section + 0x08, kSectionSize);
    put32(bytes, section + 0x0C, kSectionRva);
    put32(bytes, section + 0x10, kSectionSize);
    put32(bytes, section + 0x14, kSectionOffset);
    // The count of names at 18h and the address of their table at 20h. The table and its entries
    // hold addresses, not file offsets: the table is at 1028h, the names at 1030h and 1048h.
    put32(bytes, exportDirectory() + 0x18, 2);
    put32(bytes, exportDirectory() + 0x20, kSectionRva + (kNamesTable - kSectionOffset));
    put32(bytes, kNamesTable, kSectionRva + (kFirstName - kSectionOffset));
    put32(bytes, kNamesTable + 4, kSectionRva + (kSecondName - kSectionOffset));
    // The lengths count the closing NUL: 16 + 1 here and 8 + 1 below.
    std::memcpy(bytes.data() + kFirstName, "VbSafeArrayBlock", 17);
    std::memcpy(bytes.data() + kSecondName, "VdmReset", 9);
    return bytes;
}

// Gives an empty list for a refused image as for one without names, so the tests of a refusal ask
// peExports itself.
std::vector<std::string> namesOf(const Bytes& bytes) {
    const auto exports = peExports(bytes.data(), bytes.size());
    std::vector<std::string> names;
    if (exports)
        for (auto name : exports->names) names.emplace_back(name);
    return names;
}

TEST(PeExportsTest, AWholeImageGivesItsMachineAndNames) {
    for (const Layout& layout : {kPe32Plus, kPe32}) {
        const Bytes bytes = image(layout);
        const auto exports = peExports(bytes.data(), bytes.size());
        ASSERT_TRUE(exports) << layout.magic;
        EXPECT_EQ(exports->machine, layout.machine);
        EXPECT_EQ(namesOf(bytes), (std::vector<std::string>{"VbSafeArrayBlock", "VdmReset"}));
    }
}

// The names in a second section, listed before the export directory's in the section table.
TEST(PeExportsTest, NamesAreFoundInWhicheverSectionHoldsThem) {
    for (const Layout& layout : {kPe32Plus, kPe32}) {
        Bytes bytes = image(layout);
        constexpr uint32_t kNamesRva = 0x2000, kNamesOffset = kSectionOffset + kSectionSize;
        bytes.resize(kNamesOffset + 0x100);
        // The section's entry is copied to the second place and the first is then rewritten for
        // the names, so a reader that looks only in the first section, or only in the directory's
        // own, finds one part missing.
        const uint32_t first = sectionTable(layout), second = first + 0x28;
        std::memcpy(bytes.data() + second, bytes.data() + first, 0x28);
        put32(bytes, first + 0x0C, kNamesRva);
        put32(bytes, first + 0x10, 0x100);
        put32(bytes, first + 0x14, kNamesOffset);
        put16(bytes, kNtHeaders + 0x06, 2);
        std::memcpy(bytes.data() + kNamesOffset, "VdmMapDrive", 12);
        // FBh + 5 = 100h: the NUL is the section's last byte, the furthest a name may reach.
        std::memcpy(bytes.data() + kNamesOffset + 0xFB, "Last", 5);  // ends at the section's end
        put32(bytes, kNamesTable, kNamesRva);
        put32(bytes, kNamesTable + 4, kNamesRva + 0xFB);
        EXPECT_EQ(namesOf(bytes), (std::vector<std::string>{"VdmMapDrive", "Last"}));
        // One name without an end refuses the whole image, not just that name.
        bytes.back() = 'x';  // the last name's NUL gone: it runs to the section's end
        EXPECT_FALSE(peExports(bytes.data(), bytes.size()));
    }
}

TEST(PeExportsTest, AnythingThatReachesOutsideTheBytesGivesNone) {
    // Each row spoils one thing in a whole image. Some values look harmless once cut to 32 bits:
    // 40000002h names of 4 bytes come to 8, the size of the real table, and FFFFFF00h + 200h comes
    // to 100h. Others miss by the least step: the table starts 28h into the section, so 76h names
    // would end exactly at 200h and 77h end at 204h.
    const struct {
        const char* what;
        std::function<void(Bytes&, const Layout&)> change;
    } rows[] = {
        {"a name count that wraps when multiplied by 4",
         [](Bytes& b, const Layout&) { put32(b, exportDirectory() + 0x18, 0x40000002); }},
        {"the largest name count",
         [](Bytes& b, const Layout&) { put32(b, exportDirectory() + 0x18, 0xFFFFFFFF); }},
        {"a name count past the section",
         [](Bytes& b, const Layout&) { put32(b, exportDirectory() + 0x18, 0x77); }},
        {"a table of names past its section",
         [](Bytes& b, const Layout&) { put32(b, exportDirectory() + 0x20, 0xFFFFFFFE); }},
        {"a name past its section",
         [](Bytes& b, const Layout&) { put32(b, kNamesTable + 4, kSectionRva + kSectionSize); }},
        {"a name without its NUL",
         [](Bytes& b, const Layout&) {
             // Fills up to the section's end, as the zero bytes after the name would otherwise
             // still end it.
             std::memset(b.data() + kSecondName, 'x', kSectionOffset + kSectionSize - kSecondName);
         }},
        {"an export directory at the last byte of the section",
         [](Bytes& b, const Layout& l) {
             // The directory's first byte is inside the section but the rest of its 28h bytes are
             // not.
             put32(b, kOptional + l.directoriesOffset, kSectionRva + kSectionSize - 1);
         }},
        {"an export directory smaller than one",
         [](Bytes& b, const Layout& l) { put32(b, kOptional + l.directoriesOffset + 4, 0x27); }},
        {"a section whose bytes wrap past 4 GB",
         [](Bytes& b, const Layout& l) { put32(b, sectionTable(l) + 0x14, 0xFFFFFF00); }},
        {"a section whose bytes reach past the file",
         [](Bytes& b, const Layout& l) { put32(b, sectionTable(l) + 0x10, kSectionSize + 1); }},
        {"a section table past the file",
         [](Bytes& b, const Layout&) { put16(b, kNtHeaders + 0x06, 0xFFFF); }},
        {"NT headers past the file", [](Bytes& b, const Layout&) { put32(b, 0x3C, 0xFFFFFFF0); }},
        {"an optional header too small for the export directory's entry",
         [](Bytes& b, const Layout& l) {
             // Room for four of the entry's eight bytes: the address fits, the size does not.
             put16(b, kNtHeaders + 0x14, uint16_t(l.directoriesOffset + 4));
         }},
        {"no data directories",
         [](Bytes& b, const Layout& l) { put32(b, kOptional + l.countOffset, 0); }},
        {"an optional header of no known layout",
         [](Bytes& b, const Layout&) { put16(b, kOptional, 0x107); }},
        {"no DLL", [](Bytes& b, const Layout&) { put16(b, kNtHeaders + 0x16, 0x0002); }},
        {"no PE signature", [](Bytes& b, const Layout&) { put32(b, kNtHeaders, 0x4551); }},
    };
    for (const Layout& layout : {kPe32Plus, kPe32}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            // A new image for each row, so that one row's damage is not still there in the next.
            Bytes bytes = image(layout);
            row.change(bytes, layout);
            EXPECT_FALSE(peExports(bytes.data(), bytes.size())) << layout.magic;
        }
    }
}

// A file cut anywhere, as an interrupted copy leaves it: its section's bytes end with it.
TEST(PeExportsTest, ACutImageGivesNone) {
    for (const Layout& layout : {kPe32Plus, kPe32}) {
        const Bytes whole = image(layout);
        // Sizes from 0 to 3FFh. The section runs to the image's last byte, so a single byte
        // missing is enough for a refusal.
        for (size_t size = 0; size < whole.size(); ++size) {
            // A copy of just that many bytes, so that a read past the cut leaves the vector
            // instead of finding the rest of the whole image.
            const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
            ASSERT_FALSE(peExports(cut.data(), cut.size())) << size;
        }
    }
}

}  // namespace
