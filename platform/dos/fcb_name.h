// DOS's fixed form of a directory entry's name: 8 characters of name and 3 of extension,
// each padded with blanks, in upper case. Names are compared and matched in this form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vdm::dos {

using FcbName = std::array<char, 11>;

inline constexpr FcbName kDotName = {'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
inline constexpr FcbName kDotDotName = {'.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
// What a name with a blank inside a field reads as: well formed, but no entry's name holds a
// NUL, so it matches nothing (and as a pattern, wildcards do not help it).
inline constexpr FcbName kNoName = {};

// A character DOS accepts in a file name, after upper-casing.
bool validNameCharacter(char c);
char upper(char c);

// A path component as DOS reads it: blanks that pad the name or the extension dropped, cut
// to 8.3, upper-cased; with wildcards, * fills the rest of its field with ?. kNoName for a
// blank inside a field. None for a malformed component (two dots, an empty name, a character
// DOS refuses, or a wildcard where none is allowed).
std::optional<FcbName> parseComponent(std::string_view component, bool wildcards);

// A volume label in its fixed form: up to 11 characters, upper-cased, blanks kept. None when
// it is longer or holds a character DOS refuses.
std::optional<FcbName> labelName(std::string_view label);

// The host name when it is already a valid 8.3 name (in any case), in its fixed form.
std::optional<FcbName> shortNameOf(std::string_view host);

// NAME.EXT as the transfer area shows it, blanks that pad a field dropped, written to out
// with its NUL (13 bytes at most); returns its length.
size_t displayName(const FcbName& name, char* out);

}  // namespace vdm::dos
