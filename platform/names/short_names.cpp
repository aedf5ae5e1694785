#include "names/short_names.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/code_page.h"

namespace vdm::dos {
namespace {

// Upper case, blanks and dots dropped, characters DOS refuses as '_' (one for each character
// outside ASCII, however many bytes the host's text takes for it).
std::string squeeze(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '.') continue;
        if (kHostTextIsUtf8 && (static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        const char u = upperAscii(c);
        out += static_cast<unsigned char>(c) < 0x80 && validNameCharacter(u) ? u : '_';
    }
    return out;
}

FcbName fixedForm(std::string_view base, std::string_view extension) {
    FcbName name;
    name.fill(' ');
    std::copy_n(base.begin(), std::min<size_t>(base.size(), 8), name.begin());
    std::copy_n(extension.begin(), std::min<size_t>(extension.size(), 3), name.begin() + 8);
    return name;
}

// What an alias is made of: the host name's leading dots dropped, then its base and its
// extension (after the last dot, cut to 3) squeezed; a base of '_' where none is left.
struct Stem {
    std::string base;
    std::string extension;
};

Stem stemOf(std::string_view host) {
    host.remove_prefix(std::min(host.find_first_not_of('.'), host.size()));
    const size_t dot = host.rfind('.');
    Stem stem{squeeze(host.substr(0, dot)),
              dot == std::string_view::npos ? "" : squeeze(host.substr(dot + 1)).substr(0, 3)};
    if (stem.base.empty()) stem.base.push_back('_');
    return stem;
}

// Names as keys of hash maps, allocation free.
struct KeyHash {
    size_t operator()(const OrderKey& key) const {
        const uint64_t x = (key.high ^ (uint64_t{key.low} << 29)) * 0x9E3779B97F4A7C15u;
        return static_cast<size_t>(x ^ (x >> 32));
    }
};

// The names BASE~N.EXT that aliases are made of, grouped by what stands before the ~ (the
// base cut to leave room for N), the extension and N's digit count: within a group, the
// names taken (by real names or aliases given) are numbers, and the lowest number not taken
// from a given one on is found by a disjoint-set walk that skips each run of taken numbers at
// once. So n aliases cost O(n log n) however their names collide.
class AliasNumbers {
  public:
    // The 8.3 names of the folder's named entries and the names taken otherwise, which no alias
    // may take, and room for the aliases to come.
    template <typename Iterator>
    AliasNumbers(Iterator first, Iterator last, std::span<const FcbName> taken, size_t aliases) {
        groups_.reserve(aliases);
        next_.reserve(static_cast<size_t>(last - first) + taken.size() + aliases);
        for (; first != last; ++first)
            if (const auto slot = slotOf(first->name)) take(*slot);
        for (const FcbName& name : taken)
            if (const auto slot = slotOf(name)) take(*slot);
    }

    // The alias for base.extension with the lowest number above after that no name holds;
    // after is set to that number.
    FcbName give(std::string_view base, std::string_view extension, unsigned& after) {
        for (uint64_t number = uint64_t{after} + 1;;) {
            const FcbName alias = aliasOf(base, extension, number);
            const Slot slot = *slotOf(alias);
            const uint64_t free = lowestFree(slot);
            if (free == slot.number) {
                take(slot);
                after = static_cast<unsigned>(number);
                return alias;
            }
            // A number of more than 7 digits is cut with the name: try the next one.
            number = digits(number) <= 7 ? free : number + 1;
        }
    }

  private:
    struct Slot {
        uint32_t group;
        uint64_t number;
    };

    static unsigned digits(uint64_t number) {
        unsigned count = 1;
        while (number >= 10) number /= 10, ++count;
        return count;
    }

    // BASE~N.EXT, the base cut to leave room for ~N, and ~N cut at 8 characters.
    static FcbName aliasOf(std::string_view base, std::string_view extension, uint64_t number) {
        char tail[24] = {'~'};
        const size_t length =
            static_cast<size_t>(std::to_chars(tail + 1, tail + sizeof tail, number).ptr - tail);
        const size_t stem = std::min(base.size(), 8 - std::min<size_t>(length, 8));
        FcbName name = fixedForm(base.substr(0, stem), extension);
        std::copy_n(tail, std::min(length, 8 - stem), name.begin() + static_cast<ptrdiff_t>(stem));
        return name;
    }

    // The group and number of a name of the form STEM~N.EXT (N without leading zeros), the
    // only names an alias can be; none for any other.
    std::optional<Slot> slotOf(const FcbName& name) {
        const std::string_view base(name.data(), 8);
        const size_t tilde = base.rfind('~');
        if (tilde == std::string_view::npos) return std::nullopt;
        std::string_view number = base.substr(tilde + 1);
        number.remove_suffix(number.size() - std::min(number.find(' '), number.size()));
        if (number.empty() || number.front() == '0' ||
            number.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // The group: the name with its digits masked, which keeps their count.
        FcbName masked = name;
        std::fill_n(masked.begin() + static_cast<ptrdiff_t>(tilde) + 1, number.size(), '#');
        const auto group =
            groups_.try_emplace(orderKey(masked), static_cast<uint32_t>(groups_.size()))
                .first->second;
        uint64_t value = 0;
        std::from_chars(number.data(), number.data() + number.size(), value);
        return Slot{group, value};
    }

    static uint64_t keyOf(uint32_t group, uint64_t number) {
        return uint64_t{group} << 32 | number;
    }

    void take(const Slot& slot) { next_[keyOf(slot.group, slot.number)] = slot.number + 1; }

    // The lowest number from slot's on that its group has not taken; the walk's steps are
    // made to point there (path compression).
    uint64_t lowestFree(const Slot& slot) {
        uint64_t number = slot.number;
        for (auto at = next_.find(keyOf(slot.group, number)); at != next_.end();
             at = next_.find(keyOf(slot.group, number)))
            number = at->second;
        for (uint64_t step = slot.number; step != number;) {
            uint64_t& link = next_[keyOf(slot.group, step)];
            step = std::exchange(link, number);
        }
        return number;
    }

    std::unordered_map<OrderKey, uint32_t, KeyHash> groups_;
    std::unordered_map<uint64_t, uint64_t> next_;  // a taken number: a higher one, maybe free
};

}  // namespace

void giveAliases(FolderListing& listing, size_t named, std::span<const FcbName> taken) {
    auto& entries = listing.entries;
    AliasNumbers numbers(entries.begin(), entries.begin() + static_cast<ptrdiff_t>(named), taken,
                         entries.size() - named);
    std::unordered_map<OrderKey, unsigned, KeyHash> lastNumber;  // by BASE (cut to 6).EXT
    lastNumber.reserve(entries.size() - named);
    for (size_t i = named; i < entries.size(); ++i) {
        const Stem stem = stemOf(listing.hostName(entries[i]));
        const OrderKey key =
            orderKey(fixedForm(std::string_view(stem.base).substr(0, 6), stem.extension));
        entries[i].name = numbers.give(stem.base, stem.extension, lastNumber[key]);
    }
}

FcbName unlistedName(std::string_view hostName, std::string_view shortName) {
    if (const auto own = shortNameOf(hostName)) return *own;
    if (const auto given = shortNameOf(shortName)) return *given;
    const Stem stem = stemOf(hostName);
    return fixedForm(stem.base, stem.extension);
}

}  // namespace vdm::dos
