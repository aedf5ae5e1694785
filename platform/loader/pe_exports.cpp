// The PE headers as the PE format lays them out: the DOS header, the NT signature and file
// header, the optional header (PE32 or PE32+, which differ in where the data directories
// start), the section table and the export directory.
#include "pe_exports.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vdm::import {
namespace {

#pragma pack(push, 1)
struct DosHeader {
    uint16_t magic;  // 00h: "MZ"
    uint8_t unused[0x3A];
    uint32_t ntOffset;  // 3Ch: e_lfanew
};
struct FileHeader {
    uint32_t signature;  // 00h: "PE\0\0"
    uint16_t machine;    // 04h
    uint16_t sectionCount;
    uint8_t unused[0x0C];
    uint16_t optionalSize;  // 14h: SizeOfOptionalHeader
    uint16_t characteristics;
};
struct DataDirectory {
    uint32_t rva;
    uint32_t size;
};
struct Section {
    char name[8];
    uint32_t virtualSize;  // 08h
    uint32_t rva;          // 0Ch: VirtualAddress
    uint32_t rawSize;      // 10h: SizeOfRawData
    uint32_t rawOffset;    // 14h: PointerToRawData
    uint8_t unused[0x10];
};
struct ExportDirectory {
    uint8_t unused[0x18];
    uint32_t nameCount;     // 18h: NumberOfNames
    uint32_t functionsRva;  // 1Ch
    uint32_t namesRva;      // 20h: AddressOfNames, NumberOfNames RVAs of 4 bytes
    uint32_t ordinalsRva;
};
#pragma pack(pop)
static_assert(offsetof(DosHeader, ntOffset) == 0x3C);
static_assert(offsetof(FileHeader, machine) == 0x04);
static_assert(offsetof(FileHeader, optionalSize) == 0x14);
static_assert(sizeof(FileHeader) == 0x18);
static_assert(sizeof(DataDirectory) == 0x08);
static_assert(offsetof(Section, rva) == 0x0C);
static_assert(offsetof(Section, rawOffset) == 0x14);
static_assert(sizeof(Section) == 0x28);
static_assert(offsetof(ExportDirectory, nameCount) == 0x18);
static_assert(offsetof(ExportDirectory, namesRva) == 0x20);
static_assert(sizeof(ExportDirectory) == 0x28);

constexpr uint16_t kDosMagic = 0x5A4D;           // "MZ"
constexpr uint32_t kNtSignature = 0x00004550;    // "PE\0\0"
constexpr uint16_t kCharacteristicDll = 0x2000;  // IMAGE_FILE_DLL
constexpr uint32_t kExportDirectory = 0;         // the first data directory

// The optional header's magic, and where its count of data directories and the directories
// themselves begin: PE32 (32-bit images) and PE32+ (64-bit ones).
struct OptionalLayout {
    uint16_t magic;
    uint64_t countOffset;
    uint64_t directoriesOffset;
};
constexpr OptionalLayout kLayouts[] = {{0x10B, 0x5C, 0x60}, {0x20B, 0x6C, 0x70}};

// The bytes of a file, read only where a check has shown that they lie within it. Offsets
// and sizes are 64-bit, so that no sum of two 32-bit fields wraps.
class Image {
  public:
    Image(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    template <class T>
    bool read(uint64_t offset, T& into) const {
        if (offset > size_ || sizeof into > size_ - offset) return false;
        std::memcpy(&into, bytes_ + offset, sizeof into);
        return true;
    }
    // The section table, each section's bytes lying wholly within the file: a file cut short
    // is no image that Windows maps. Kept in the order of the sections' addresses, so that a
    // table of many sections and many names costs a search per name, not a walk.
    bool readSections(uint64_t offset, uint16_t count) {
        sections_.resize(count);
        for (Section& s : sections_) {
            if (!read(offset, s) || s.rawOffset > size_ || s.rawSize > size_ - s.rawOffset)
                return false;
            offset += sizeof s;
        }
        std::sort(sections_.begin(), sections_.end(),
                  [](const Section& a, const Section& b) { return a.rva < b.rva; });
        return true;
    }

    // The bytes from an address relative to the image to the end of the section holding it:
    // the last section that starts at or below it (sections of an image do not overlap);
    // none where that section's bytes in the file do not reach it.
    std::optional<std::string_view> mapped(uint32_t rva) const {
        const auto after =
            std::upper_bound(sections_.begin(), sections_.end(), rva,
                             [](uint32_t at, const Section& s) { return at < s.rva; });
        if (after == sections_.begin()) return std::nullopt;
        const Section& s = *(after - 1);
        const uint32_t into = rva - s.rva;
        if (into >= s.rawSize) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes_) + s.rawOffset + into,
                                s.rawSize - into);
    }

  private:
    const uint8_t* bytes_;
    size_t size_;
    std::vector<Section> sections_;
};

}  // namespace

std::optional<PeExports> peExports(const uint8_t* bytes, size_t size) {
    Image image(bytes, size);
    DosHeader dos;
    FileHeader file;
    if (!image.read(0, dos) || dos.magic != kDosMagic || !image.read(dos.ntOffset, file) ||
        file.signature != kNtSignature || !(file.characteristics & kCharacteristicDll))
        return std::nullopt;
    const uint64_t optional = uint64_t(dos.ntOffset) + sizeof file;
    uint16_t magic;
    if (file.optionalSize < sizeof magic || !image.read(optional, magic)) return std::nullopt;
    const OptionalLayout* layout =
        std::find_if(std::begin(kLayouts), std::end(kLayouts),
                     [&](const OptionalLayout& l) { return l.magic == magic; });
    if (layout == std::end(kLayouts)) return std::nullopt;
    uint32_t directoryCount;
    DataDirectory exports;
    const uint64_t exportEntry = layout->directoriesOffset + kExportDirectory * sizeof exports;
    if (file.optionalSize < exportEntry + sizeof exports ||
        !image.read(optional + layout->countOffset, directoryCount) ||
        directoryCount <= kExportDirectory || !image.read(optional + exportEntry, exports) ||
        !image.readSections(optional + file.optionalSize, file.sectionCount))
        return std::nullopt;

    ExportDirectory directory;
    const auto directoryBytes = image.mapped(exports.rva);
    if (exports.size < sizeof directory || !directoryBytes ||
        directoryBytes->size() < sizeof directory)
        return std::nullopt;
    std::memcpy(&directory, directoryBytes->data(), sizeof directory);
    PeExports found{file.machine, {}};
    if (directory.nameCount == 0) return found;
    const auto table = image.mapped(directory.namesRva);
    if (!table || table->size() / sizeof(uint32_t) < directory.nameCount) return std::nullopt;
    found.names.reserve(directory.nameCount);
    for (uint32_t i = 0; i < directory.nameCount; ++i) {
        uint32_t rva;
        std::memcpy(&rva, table->data() + uint64_t(i) * sizeof rva, sizeof rva);
        const auto name = image.mapped(rva);
        const size_t end = name ? name->find('\0') : std::string_view::npos;
        if (end == std::string_view::npos) return std::nullopt;
        found.names.push_back(name->substr(0, end));
    }
    return found;
}

}  // namespace vdm::import
