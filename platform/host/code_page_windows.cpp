/*
 * Converts between the ANSI code page, UTF-16 and UTF-8 through Windows' own calls, with UTF-16 as
 * the step between the other two. Each conversion calls Windows twice, first for the length and
 * then for the text.
 */
#include <windows.h>

#include <array>

#include "host/code_page.h"

namespace vdm {

size_t utf16Length(const uint16_t* text) {
    return std::char_traits<wchar_t>::length(reinterpret_cast<const wchar_t*>(text));
}

namespace {

// The sizing call answers 0 both for a failure and for an empty text, so ok treats an empty text
// as converted and any other empty result as failed.
std::wstring toWide(UINT codePage, DWORD flags, std::string_view text, bool& ok) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0), L'\0');
    ok = text.empty() || !wide.empty();
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

}  // namespace

bool leadByte(char c) {
    // The process's ANSI code page is fixed at its start.
    static const auto leads = [] {
        // Built once, at the first call; bytes below 80h stay false without being asked about.
        std::array<bool, 256> table{};
        for (unsigned byte = 0x80; byte < 0x100; ++byte)
            table[byte] = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(byte)) != 0;
        return table;
    }();
    return leads[static_cast<unsigned char>(c)];
}

std::optional<std::wstring> wideFromAnsi(std::string_view text) {
    bool ok;
    std::wstring wide = toWide(CP_ACP, MB_ERR_INVALID_CHARS, text, ok);
    if (!ok) return std::nullopt;
    return wide;
}

// The sizing call already sets lost when a character would need the default one, so nothing is
// written for a text that cannot be held whole.
std::optional<std::string> ansiFromWide(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    BOOL lost = FALSE;
    std::string ansi(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &lost),
                     '\0');
    if (lost || (!text.empty() && ansi.empty())) return std::nullopt;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(),
                        static_cast<int>(ansi.size()), nullptr, nullptr);
    return ansi;
}

std::optional<std::string> hostTextOfDosName(std::string_view name) {
    const auto wide = wideFromAnsi(name);
    if (!wide) return std::nullopt;
    return utf8FromWide(*wide);
}

// Upper-cases before converting, so `missing` itself is never changed. Only when the whole text
// does not fit is it converted again character by character, to replace just those that fail.
std::string upperDosText(std::string_view hostName, char missing) {
    const std::wstring wide = invariantUpper(wideFromUtf8(hostName));
    if (auto whole = ansiFromWide(wide)) return *std::move(whole);
    std::string text;
    for (size_t at = 0; at < wide.size();) {
        // A surrogate pair is converted as one character, so one that the code page lacks leaves a
        // single `missing`, not two.
        const size_t units = IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() ? 2 : 1;
        const auto character = ansiFromWide(std::wstring_view(wide).substr(at, units));
        text += character ? *character : std::string(1, missing);
        at += units;
    }
    return text;
}

// Windows refuses a length of 0, so an empty text skips the call. The buffer has exactly the
// text's length, and any other answer returns the text unchanged.
std::wstring invariantUpper(std::wstring_view text) {
    std::wstring upper(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    if (length > 0 && LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), length,
                                    upper.data(), length, nullptr, nullptr, 0) != length)
        return std::wstring(text);
    return upper;
}

// Without MB_ERR_INVALID_CHARS malformed bytes are replaced rather than refused, which is why ok
// goes unread.
std::wstring wideFromUtf8(std::string_view text) {
    bool ok;
    return toWide(CP_UTF8, 0, text, ok);
}

// The last two arguments must stay null, since Windows refuses a default character for CP_UTF8.
std::string utf8FromWide(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    std::string utf8(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

}  // namespace vdm
