/*
 * Turns names between the text that requests and the host use and the fixed 11-byte form, by pure
 * functions that share no state but a constant table. Request text goes through parseComponent,
 * which cuts to 8.3; folderComponent and wholeDosName build on it, and longNameOf adds the long
 * name the text may also stand for. Host names go through shortNameOf, which refuses rather than
 * cuts, so that a longer name is not mistaken for its cut form. displayName leads back from the
 * fixed form to text.
 */
#include "names/fcb_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "host/code_page.h"

namespace vdm::dos {

bool validNameCharacter(char c) {
    // A table: every host name of a folder being listed is checked byte by byte.
    static constexpr auto kValid = [] {
        std::array<bool, 256> valid{};
        for (size_t byte = 0x80; byte < valid.size(); ++byte) valid[byte] = true;
        for (char letter = 'A'; letter <= 'Z'; ++letter) valid[static_cast<uint8_t>(letter)] = true;
        for (char digit = '0'; digit <= '9'; ++digit) valid[static_cast<uint8_t>(digit)] = true;
        // The view leaves out the literal's NUL, so NUL is refused, as are blank, dot, wildcards
        // and lower-case letters: callers upper-case first and handle the others themselves.
        for (const char sign : std::string_view("!#$%&'()-@^_`{}~"))
            valid[static_cast<uint8_t>(sign)] = true;
        return valid;
    }();
    return kValid[static_cast<unsigned char>(c)];
}

std::optional<FcbName> parseComponent(std::string_view component, bool wildcards, bool* cut) {
    FcbName name;
    name.fill(' ');
    const size_t dot = component.find('.');
    // A leading dot is refused too, so "." and ".." never parse here.
    if (dot == 0 ||
        (dot != std::string_view::npos && component.find('.', dot + 1) != std::string_view::npos))
        return std::nullopt;
    bool blank = false;   // inside a field
    bool longer = false;  // a field longer than its room
    auto fillField = [&](std::string_view text, size_t first, size_t width) {
        // i walks the text and at the field. Reading goes on once the field is full, so a refused
        // character past the cut still fails the whole name.
        for (size_t i = 0, at = 0; i < text.size(); ++i) {
            // A character of two bytes is taken whole, as it is, or cut whole.
            if (characterBytes(text.substr(i)) == 2) {
                if (at + 2 <= width) {
                    name[first + at++] = text[i];
                    name[first + at++] = text[i + 1];
                } else {
                    // Closes the field, leaving its last byte blank: after seven letters and a
                    // two-byte character, a following X must not land in byte 7.
                    at = width;
                    longer = true;
                }
                ++i;
                continue;
            }
            const char c = upperAscii(text[i]);
            if (c == '*' && wildcards) {
                for (; at < width; ++at) name[first + at] = '?';
            } else if (c == '?' && wildcards) {
                if (at < width) name[first + at++] = '?';
            } else if (c == ' ') {
                // Only noted, so that a refused character later in the text still gives none
                // rather than kNoName.
                blank = true;
            } else if (validNameCharacter(c)) {
                if (at < width)
                    name[first + at++] = c;
                else
                    longer = true;  // past the field: cut, as DOS does
            } else {
                return false;
            }
        }
        return true;
    };
    // Blanks that pad a field are dropped; a blank inside one is in no entry's name.
    auto field = [](std::string_view text) {
        // For text all of blanks the search gives npos, and npos + 1 wraps to 0: the field is
        // empty.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    const std::string_view base = field(component.substr(0, dot));
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : field(component.substr(dot + 1));
    // An empty extension passes, so "NAME." reads as "NAME". On failure cut is left unwritten.
    if (base.empty() || !fillField(base, 0, 8) || !fillField(extension, 8, 3)) return std::nullopt;
    if (cut) *cut = longer;
    return blank ? kNoName : name;
}

std::string longNameOf(std::string_view text, bool dosName) {
    if (text.empty() || text.find_first_of("*?") != std::string_view::npos) return {};
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (dosName && ascii) return {};
    return hostTextOfDosName(text).value_or(std::string());
}

bool wholeDosName(std::string_view text) {
    bool cut = false;
    const auto parsed = parseComponent(text, true, &cut);
    return parsed && *parsed != kNoName && !cut;
}

std::optional<PathComponent> folderComponent(std::string_view text) {
    const auto parsed = parseComponent(text, false);
    const bool dosName = parsed && *parsed != kNoName;
    PathComponent component;
    if (dosName) component.name = *parsed;
    // "report.html" gets both REPORT.HTM and its long name, "A B" the long name alone,
    // "REPORT.HTM" the DOS name alone.
    component.longName = longNameOf(text, wholeDosName(text));
    component.given = text;
    if (!dosName && component.longName.empty()) return std::nullopt;
    return component;
}

PathComponent hostComponent(std::string_view hostName) {
    PathComponent component;
    component.host = hostName;
    if (const auto name = shortNameOf(hostName))
        component.name = *name;
    else
        component.longName = hostName;
    return component;
}

std::optional<FcbName> labelName(std::string_view label) {
    // Counted in bytes, so a two-byte character takes two of the 11. An empty label gives 11
    // blanks, not none.
    if (label.size() > 11) return std::nullopt;
    FcbName name;
    name.fill(' ');
    for (size_t i = 0; i < label.size(); ++i) {
        if (characterBytes(label.substr(i)) == 2) {  // as it is
            name[i] = label[i];
            ++i;
            name[i] = label[i];
            continue;
        }
        const char c = upperAscii(label[i]);
        if (c != ' ' && !validNameCharacter(c)) return std::nullopt;
        name[i] = c;
    }
    return name;
}

std::optional<FcbName> shortNameOf(std::string_view host) {
    const size_t dot = host.find('.');
    const size_t baseLength = dot == std::string_view::npos ? host.size() : dot;
    const size_t extensionLength = dot == std::string_view::npos ? 0 : host.size() - dot - 1;
    if (baseLength == 0 || baseLength > 8 || extensionLength > 3) return std::nullopt;
    if (dot != std::string_view::npos && extensionLength == 0) return std::nullopt;  // "NAME."
    // Only ASCII: a host name in UTF-8 gets an alias rather than stray bytes. No blank, wildcard
    // or second dot passes, so the fields are the name's own characters, upper-cased, as
    // parseComponent would make them.
    FcbName name;
    name.fill(' ');
    const auto fill = [&](size_t from, size_t length, size_t field) {
        for (size_t i = 0; i < length; ++i) {
            const char c = upperAscii(host[from + i]);
            if (static_cast<unsigned char>(c) >= 0x80 || !validNameCharacter(c)) return false;
            name[field + i] = c;
        }
        return true;
    };
    // Without a dot, dot + 1 wraps to 0, but the length is 0 and nothing is read.
    if (!fill(0, baseLength, 0) || !fill(dot + 1, extensionLength, 8)) return std::nullopt;
    return name;
}

size_t displayName(const FcbName& name, char* out) {
    char* at = out;
    const auto field = [&](size_t first, size_t width) {
        while (width > 0 && name[first + width - 1] == ' ') --width;
        std::memcpy(at, name.data() + first, width);
        at += width;
        return width;
    };
    field(0, 8);
    // The dot's place is taken before the extension is known; with none, at steps back and the NUL
    // overwrites the dot.
    char* const dot = at++;
    *dot = '.';
    if (field(8, 3) == 0) at = dot;
    *at = '\0';
    return static_cast<size_t>(at - out);
}

}  // namespace vdm::dos
