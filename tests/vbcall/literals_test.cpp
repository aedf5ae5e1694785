/*
 * Pins down which texts vbcall reads as Integer, Long, Single and Currency values, and how it
 * writes Single and Currency back. Each test walks a table of texts and expected values, where an
 * empty optional means that the text must be refused. The last test joins the two directions by
 * parsing what was formatted. The tests share no state and need none of the libraries, so they can
 * run in any order.
 */
#include "literals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using vbcall::formatCurrency;
using vbcall::formatSingle;
using vbcall::parseCurrency;
using vbcall::parseInteger;
using vbcall::parseLong;
using vbcall::parseSingle;

// Decimal text must fit the signed range, while hexadecimal gives the bits of the type. So &HB800,
// 47104, wraps to 47104 - 65536 = -18432 as an Integer but stays 47104 as a Long. The value
// decides, not the number of digits: &H0000FFFF still fits an Integer.
TEST(Literals, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int16_t> integer;
        std::optional<int32_t> along;
    } cases[] = {
        {"0", 0, 0},
        {"-32768", -32768, -32768},
        {"32767", 32767, 32767},
        {"+12", 12, 12},
        {"32768", std::nullopt, 32768},
        {"&HB800", -18432, 0xB800},
        {"&hffff", -1, 0xFFFF},
        {"0x3F8", 0x3F8, 0x3F8},
        {"&H10000", std::nullopt, 0x10000},
        {"&HFFFFFFFF", std::nullopt, -1},
        {"&H100000000", std::nullopt, std::nullopt},
        {"-2147483648", std::nullopt, INT32_MIN},
        {"2147483648", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-0", 0, 0},
        {"0010", 10, 10},
        {"&H0000FFFF", -1, 0xFFFF},
        // One sign before decimal digits only; none in or before hexadecimal; no prefix alone.
        {"+-5", std::nullopt, std::nullopt},
        {"-+5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {"++5", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+&H5", std::nullopt, std::nullopt},
        {"-&H5", std::nullopt, std::nullopt},
        {"-0x5", std::nullopt, std::nullopt},
        {"&H-5", std::nullopt, std::nullopt},
        {"&H+5", std::nullopt, std::nullopt},
        {"0x-5", std::nullopt, std::nullopt},
        {"&H", std::nullopt, std::nullopt},
        {"0x", std::nullopt, std::nullopt},
        {"&H0x5", std::nullopt, std::nullopt},
        {"0x&H5", std::nullopt, std::nullopt},
        {"&O17", std::nullopt, std::nullopt},
        {"&HFFFF&", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"12x", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"&H10000000000000000", std::nullopt, std::nullopt},
    };
    // Both parsers get every text, so each row also shows where the two types part, as at 32768.
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(parseLong(c.text), c.along) << c.text;
    }
}

// A value too large, such as 1e39, is refused and does not become infinity, which has to be
// written as inf. Tiny values are kept: 1e-40 lies below the normal range and &H1 is the smallest
// Single above zero.
TEST(Literals, Singles) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f},
        {"-2", -2.0f},
        {"1e-40", 1e-40f},
        {".25", 0.25f},
        {"inf", inf},
        {"-inf", -inf},
        {"3.4028235e38", 3.4028235e38f},
        {"1e39", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"5.", 5.0f},
        {"+1.5e+2", 150.0f},
        {"-2E-3", -2e-3f},
        {"+inf", inf},
        // Hexadecimal gives the bits, as for the whole numbers.
        {"&H3F800000", 1.0f},
        {"0xBF000000", -0.5f},
        {"&H1", 1e-45f},
        {"&H80000000", -0.0f},
        {"&H100000000", std::nullopt},
        {"", std::nullopt},
        {"--1", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"+-inf", std::nullopt},
        {"-&H3F800000", std::nullopt},
        {"&H-1", std::nullopt},
        {"0x", std::nullopt},
        {"0x1p3", std::nullopt},  // no hexadecimal floats
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e5e5", std::nullopt},
        {"infinite", std::nullopt},
        {"nan(1)", std::nullopt},
        {" 1", std::nullopt},
    };
    // By the bits, so that -0 and 0 differ.
    const auto bits = [](std::optional<float> v) {
        // An empty optional stays empty, so a refused text cannot match any value, not even 0.
        return v ? std::optional(std::bit_cast<uint32_t>(*v)) : std::nullopt;
    };
    for (const auto& c : cases) EXPECT_EQ(bits(parseSingle(c.text)), bits(c.value)) << c.text;
    // NaN has many bit patterns, so it is tested by kind and kept out of the table, which compares
    // bits.
    EXPECT_TRUE(std::isnan(*parseSingle("nan")));
    EXPECT_TRUE(std::signbit(*parseSingle("-0")));
}

// The parser answers a count of ten-thousandths: 1.5 is 15000. A fifth decimal is refused, not
// rounded, and a point needs a digit after it, so 1. fails here although a Single takes 5. as 5.
TEST(Literals, Currency) {
    struct Case {
        const char* text;
        // Spans all of int64_t, whose negative end reaches one ten-thousandth further than the
        // positive one.
        std::optional<int64_t> count;
    } cases[] = {
        {"0", 0},
        {"-0.0001", -1},
        {"1.5", 15000},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5808", std::nullopt},
        {"1.23456", std::nullopt},
        {"1.", std::nullopt},
        {".5", 5000},
        {"+2", 20000},
        {"-.5", -5000},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"&H5", std::nullopt},  // decimal only
        {"0x5", std::nullopt},
        {"1.-5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCurrency(c.text), c.count) << c.text;
}

// Singles are written with the fewest digits that read back as the same value, and NaN loses its
// sign.
TEST(Literals, OutputIsShortestAndReadsBack) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.52359879f, "0.5235988"},
        {100.0f, "100"},
        {-17.7777786f, "-17.777779"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatSingle(c.value), c.text);
    // The smallest and largest Single and two fractions with no exact binary form, where a digit
    // too few would read back as a neighbour.
    for (float v : {1e-45f, 3.4028235e38f, 0.1f, 1.0f / 3})
        EXPECT_EQ(parseSingle(formatSingle(v)), v);

    // Trailing zeros go, and the point with them: 30000 is 3. For -1 the whole part is 0, so the
    // sign has to come from the count itself. INT64_MIN has no positive counterpart in int64_t.
    struct CurrencyCase {
        int64_t count;
        const char* text;
    } currency[] = {{-1, "-0.0001"},
                    {15000, "1.5"},
                    {30000, "3"},
                    {0, "0"},
                    {INT64_MIN, "-922337203685477.5808"},
                    {12345, "1.2345"}};
    for (const auto& c : currency) EXPECT_EQ(formatCurrency(c.count), c.text);
}

}  // namespace
