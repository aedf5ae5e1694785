#include "literals.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vbcall {
namespace {

// A whole number of at most `bits` bits: signed decimal in range, or hexadecimal bits.
std::optional<int64_t> parseWhole(std::string_view text, int bits) {
    const int64_t lo = -(int64_t{1} << (bits - 1)), hi = (int64_t{1} << (bits - 1)) - 1;
    int base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "&H" || text.substr(0, 2) == "&h" ||
                            text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")) {
        base = 16;
        text.remove_prefix(2);
        if (text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (base == 16) {
        if (value >= (int64_t{1} << bits)) return std::nullopt;
        return value > hi ? value - (int64_t{1} << bits) : value;
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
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
    bool negative = !text.empty() && text.front() == '-';
    std::string_view body = text.substr(negative || (!text.empty() && text.front() == '+'));
    if (body == "inf" || body == "Inf" || body == "INF" || body == "infinity")
        return negative ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    if (body == "nan" || body == "NaN" || body == "NAN")
        return std::numeric_limits<float>::quiet_NaN();
    if (body.empty() ||
        !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        return std::nullopt;
    // strtof, not from_chars: a subnormal result is a value here, not a range error. A
    // decimal beyond the Single range is out of range, not infinity.
    std::string copy(body);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || std::isinf(value)) return std::nullopt;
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
