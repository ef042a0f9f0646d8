#include "telemetry/json_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace korvane {
namespace {

std::string float_text(float v) {
    std::string out;
    append_json_float(out, v);
    return out;
}

TEST(JsonFloat, WritesShortestFormWithOurLayout) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {30.0f, "30.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {92.456f, "92.456"},
        {1.0e-5f, "0.00001"},
        {1.5e-7f, "1.5e-7"},
        {123456789.0f, "123456790.0"},
        {1.0e15f, "1000000000000000.0"},
        {1.0e20f, "1e20"},
        {std::numeric_limits<float>::max(), "3.4028235e38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {inf, "null"},
        {-inf, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(float_text(c.value), c.text) << c.text;
}

TEST(JsonFloat, EveryWrittenFloatReadsBackToTheSameBits) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const std::uint32_t b = bits(rng);
        float v = 0;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string text = float_text(v);
        float back = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(res.ec, std::errc{}) << text;
        ASSERT_EQ(res.ptr, text.data() + text.size()) << text;
        std::uint32_t back_bits = 0;
        std::memcpy(&back_bits, &back, sizeof back);
        ASSERT_EQ(back_bits, b) << text;
        ++checked;
    }
}

TEST(JsonString, EscapesAndRepairsText) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
        {"Ferrari \xC3\xA9t\xC3\xA9", "\"Ferrari \xC3\xA9t\xC3\xA9\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        std::string out;
        append_json_string(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

TEST(JsonString, Utf8Check) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("soft \xC3\xA9 \xF0\x9F\x8F\x81"));
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(is_valid_utf8("\xE2\x82"));          // cut short
}

TEST(Utf8Repair, EachBadByteBecomesOneReplacement) {
    EXPECT_EQ(replace_invalid_utf8("lap_\xC3\xA9t\xC3\xA9"), "lap_\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(replace_invalid_utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(replace_invalid_utf8("\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // a cut sequence, byte by byte
}

}  // namespace
}  // namespace korvane
