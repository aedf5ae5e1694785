// DOS's fixed form of a directory entry's name: 8 characters of name and 3 of extension,
// each padded with blanks, in upper case. Names are compared and matched in this form.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/ascii.h"

namespace vdm::dos {

using FcbName = std::array<char, 11>;

inline constexpr FcbName kDotName = {'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
inline constexpr FcbName kDotDotName = {'.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
// What a name with a blank inside a field reads as: well formed, but no entry's name holds a
// NUL, so it matches nothing (and as a pattern, wildcards do not help it).
inline constexpr FcbName kNoName = {};

// A name as one integer that orders as the name's operator< does (characters compared as
// char, signed or not), so a sort compares two integers rather than two arrays.
struct OrderKey {
    uint64_t high;  // characters 0 to 7, the first the most significant
    uint32_t low;   // 8 to 10
    auto operator<=>(const OrderKey&) const = default;
};

inline OrderKey orderKey(const FcbName& name) {
    constexpr uint8_t flip = std::is_signed_v<char> ? 0x80 : 0;
    uint64_t high;
    std::memcpy(&high, name.data(), sizeof high);
    if constexpr (std::endian::native == std::endian::little) high = __builtin_bswap64(high);
    const auto at = [&](size_t i) { return uint32_t{static_cast<uint8_t>(name[i] ^ flip)}; };
    return {high ^ flip * 0x0101010101010101u, at(8) << 16 | at(9) << 8 | at(10)};
}

// A character DOS accepts in a file name, after upper-casing.
bool validNameCharacter(char c);

// A path component as DOS reads it: blanks that pad the name or the extension dropped, cut
// to 8.3, upper-cased; with wildcards, * fills the rest of its field with ?. kNoName for a
// blank inside a field. None for a malformed component (two dots, an empty name, a character
// DOS refuses, or a wildcard where none is allowed). cut, when given, tells whether a field
// was longer than its room.
std::optional<FcbName> parseComponent(std::string_view component, bool wildcards,
                                      bool* cut = nullptr);

// A path component as a request names an entry with it: by its DOS name and, where its text
// can name a host entry by its long name, by that. Text holding wildcards never does; other
// text does where it is no valid DOS name, where DOS would cut it to 8.3 (report.html), or
// where it holds a character that no DOS name of a host entry holds (one outside ASCII), and
// then only when no entry has that DOS name. A valid 8.3 name of ASCII characters is a DOS
// name alone.
struct PathComponent {
    FcbName name = kNoName;  // kNoName: no DOS name
    std::string longName;    // in the host's text (hostText); empty: no long name
    std::string given;       // the text as the request gave it; empty for a name the DOS holds
    std::string host;        // the entry's own name, where the host gave it (hostComponent)
    PathComponent() = default;
    PathComponent(const FcbName& dosName) : name(dosName) {}  // implicit: a DOS name is one
};

// The long name that a component's text, as the DOS was given it, may be by the rule above
// (dosName: the text is a valid 8.3 name, uncut), in the host's text; empty for none.
std::string longNameOf(std::string_view text, bool dosName);

// Whether the component's text is a valid DOS name that DOS takes whole, without a cut.
bool wholeDosName(std::string_view text);

// A folder component; none for one that names nothing (empty, wildcards, a malformed name
// that can be no long name).
std::optional<PathComponent> folderComponent(std::string_view text);

// A host entry's own name as a component: its DOS name where it is a valid 8.3 name, else
// the long name itself.
PathComponent hostComponent(std::string_view hostName);

// A volume label in its fixed form: up to 11 characters, upper-cased, blanks kept. None when
// it is longer or holds a character DOS refuses.
std::optional<FcbName> labelName(std::string_view label);

// The host name when it is already a valid 8.3 name (in any case), in its fixed form.
std::optional<FcbName> shortNameOf(std::string_view host);

// NAME.EXT as the transfer area shows it, blanks that pad a field dropped, written to out
// with its NUL (13 bytes at most); returns its length.
size_t displayName(const FcbName& name, char* out);

}  // namespace vdm::dos
