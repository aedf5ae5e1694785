// Reading arguments and writing results in the host's types, as vbcall's command line has
// them: decimal, Visual Basic hexadecimal (&HB800) or 0x literals; inf and nan for Single;
// Currency as a decimal with up to four places.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vbcall {

// None when the text is malformed or out of the type's range. A decimal takes at most one
// sign; hexadecimal takes none and gives the bits: &HFFFF is the Integer -1, as in Visual
// Basic, and &H3F800000 the Single 1. Currency is decimal only.
std::optional<int16_t> parseInteger(std::string_view text);
std::optional<int32_t> parseLong(std::string_view text);
std::optional<float> parseSingle(std::string_view text);
std::optional<int64_t> parseCurrency(std::string_view text);

// The shortest decimal that reads back to the same value; inf, -inf, nan.
std::string formatSingle(float value);
// Up to four places, no trailing zeros: -0.0001, 1.5, 3.
std::string formatCurrency(int64_t count);

}  // namespace vbcall
