#include "literals.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vbcall {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits after &H or 0x (either case), none when the text has neither prefix.
std::optional<std::string_view> hexDigits(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const bool visualBasic = text[0] == '&' && (text[1] == 'H' || text[1] == 'h');
    const bool c = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return visualBasic || c ? std::optional(text.substr(2)) : std::nullopt;
}

// Digits only, at least one, no sign and no prefix: the value, none when it overflows.
std::optional<uint64_t> unsignedValue(std::string_view digits, int base) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// A whole number of at most `bits` bits: hexadecimal gives the bits and takes no sign; a
// decimal has at most one sign before its digits and must lie in the signed range.
std::optional<int64_t> parseWhole(std::string_view text, int bits) {
    const uint64_t half = uint64_t{1} << (bits - 1);
    if (const auto digits = hexDigits(text)) {
        const auto value = unsignedValue(*digits, 16);
        if (!value || *value >= half << 1) return std::nullopt;
        return *value >= half ? static_cast<int64_t>(*value) - static_cast<int64_t>(half << 1)
                              : static_cast<int64_t>(*value);
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    if (text.empty() || !isDigit(text.front())) return std::nullopt;  // "+-5", "--5", "-&H5"
    const auto magnitude = unsignedValue(text, 10);
    if (!magnitude || *magnitude > half - (negative ? 0 : 1)) return std::nullopt;
    return negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
}

// Digits with at most one point among them (at least one digit), then at most one exponent
// of a sign and digits: what strtof reads as a decimal and nothing else (no hexadecimal
// float, no second sign, no trailing text).
bool isDecimal(std::string_view text) {
    size_t i = 0, digits = 0;
    auto run = [&] {
        const size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    digits += run();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += run();
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (run() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<int16_t> parseInteger(std::string_view text) {
    auto v = parseWhole(text, 16);
    return v ? std::optional<int16_t>(static_cast<int16_t>(*v)) : std::nullopt;
}

std::optional<int32_t> parseLong(std::string_view text) {
    auto v = parseWhole(text, 32);
    return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
}

std::optional<float> parseSingle(std::string_view text) {
    if (hexDigits(text)) {
        const auto bits = parseWhole(text, 32);
        return bits ? std::optional<float>(std::bit_cast<float>(static_cast<uint32_t>(*bits)))
                    : std::nullopt;
    }
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view body = text.substr(negative || (!text.empty() && text.front() == '+'));
    if (body == "inf" || body == "Inf" || body == "INF" || body == "infinity")
        return negative ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    if (body == "nan" || body == "NaN" || body == "NAN")
        return std::numeric_limits<float>::quiet_NaN();
    if (!isDecimal(body)) return std::nullopt;
    // strtof, not from_chars: a subnormal result is a value here, not a range error. A
    // decimal beyond the Single range is out of range, not infinity.
    const std::string copy(body);
    const float value = std::strtof(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int64_t> parseCurrency(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if ((whole.empty() && fraction.empty()) || fraction.size() > 4) return std::nullopt;
    if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
    // The count as an unsigned magnitude, so that the smallest Currency reads exactly; a
    // digit that would take it past the limit rejects the text.
    const uint64_t limit = (uint64_t{1} << 63) - (negative ? 0 : 1);
    uint64_t magnitude = 0;
    auto append = [&](char c) {
        const auto digit = static_cast<uint64_t>(c - '0');
        if (c < '0' || c > '9' || magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
        return true;
    };
    for (char c : whole)
        if (!append(c)) return std::nullopt;
    for (size_t i = 0; i < 4; ++i)
        if (!append(i < fraction.size() ? fraction[i] : '0')) return std::nullopt;
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::string formatSingle(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string formatCurrency(int64_t count) {
    // Through the unsigned magnitude: the smallest Currency has no positive counterpart.
    uint64_t magnitude =
        count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    std::string text = std::to_string(magnitude / 10000);
    if (uint64_t fraction = magnitude % 10000) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    return count < 0 ? '-' + text : text;
}

}  // namespace vbcall
