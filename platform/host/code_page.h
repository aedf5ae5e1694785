// Text as it crosses the DLLs' boundary and as the host system holds it. On Windows a char
// text at the boundary is in the process's ANSI code page (CP_ACP), as with every Windows ...A
// function, and the host's names are UTF-16; elsewhere both are the host's bytes. Wide text at
// the boundary is UTF-16 on every host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vdm {

// Whether the platform's text for host names is UTF-8, read character by character (Windows'),
// rather than bytes as they are (POSIX).
#ifdef _WIN32
inline constexpr bool kHostTextIsUtf8 = true;
#else
inline constexpr bool kHostTextIsUtf8 = false;
#endif

// UTF-16 code units, as a wide entry point receives them.
using Utf16View = std::basic_string_view<uint16_t>;

// The length of a text of UTF-16 code units ended by a 0.
size_t utf16Length(const uint16_t* text);

// Whether a byte of the DOS's text starts a character of two bytes: a lead byte of the ANSI
// code page on Windows (932, 936, 949, 950), whose trail byte may be any of 40h to FEh, a
// backslash included. Never elsewhere: the host's bytes are taken one by one.
bool leadByte(char c);

// The bytes of the character that text starts with: 2 for a lead byte with its trail byte
// after it, else 1 (0 for no text).
inline size_t characterBytes(std::string_view text) {
    if (text.empty()) return 0;
    return text.size() > 1 && leadByte(text[0]) ? 2 : 1;
}

// A name as the DOS was given it (the ANSI code page on Windows) in the platform's text for
// host names (hostText: UTF-8 on Windows); none when the code page does not define its bytes.
// Elsewhere the bytes as they are.
std::optional<std::string> hostTextOfDosName(std::string_view name);

// A host name (hostText) in the DOS's text, in upper case: on Windows in the ANSI code page,
// each character that it cannot hold as `missing`; elsewhere the bytes as they are, ASCII
// letters upper-cased.
std::string upperDosText(std::string_view hostName, char missing);

#ifdef _WIN32
// None for a byte sequence that the code page does not define.
std::optional<std::wstring> wideFromAnsi(std::string_view text);
// None for a character that the code page cannot hold: no best-fit stand-in, no '?'.
std::optional<std::string> ansiFromWide(std::wstring_view text);
// UTF-8 and UTF-16, the platform's own text for host names on Windows: a malformed sequence
// or a lone surrogate becomes U+FFFD.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);
// Upper case as Windows' file systems compare names: code unit by code unit, in no locale
// (the text as it is where Windows cannot map it).
std::wstring invariantUpper(std::wstring_view text);
#else
// The host's bytes of a UTF-16 text: its UTF-8; none for a lone surrogate.
std::optional<std::string> utf8FromUtf16(Utf16View text);
#endif

}  // namespace vdm
