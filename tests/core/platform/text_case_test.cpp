#include <gtest/gtest.h>

#include "platform/text_case.h"

namespace korvane::platform {
namespace {

TEST(TextCase, MapsCaseBeyondAscii) {
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"Tyres", "tyres", "TYRES"},
        {"Шины ПЕРЕД", "шины перед", "ШИНЫ ПЕРЕД"},
        {"Ölstand", "ölstand", "ÖLSTAND"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lower_case_utf8(c.text).value_or("?"), c.lower) << c.text;
        EXPECT_EQ(upper_case_utf8(c.text).value_or("?"), c.upper) << c.text;
    }
}

TEST(TextCase, ClassifiesCharacters) {
    struct Case {
        char32_t c;
        bool lower, space, alphabetic, numeric;
    };
    const Case cases[] = {
        {U'a', true, false, true, false},
        {U'Ж', false, false, true, false},
        {U'ж', true, false, true, false},
        {U'7', false, false, false, true},
        {U'٣', false, false, false, true},  // Arabic-Indic three
        {U' ', false, true, false, false},
        {U'\u00A0', false, true, false, false},
        {U'\u3000', false, true, false, false},
        {U'-', false, false, false, false},
        {0x110000, false, false, false, false},  // no character at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_lower_case_char(c.c), c.lower) << static_cast<unsigned>(c.c);
        EXPECT_EQ(is_white_space_char(c.c), c.space) << static_cast<unsigned>(c.c);
        EXPECT_EQ(is_alphabetic_char(c.c), c.alphabetic) << static_cast<unsigned>(c.c);
        EXPECT_EQ(is_numeric_char(c.c), c.numeric) << static_cast<unsigned>(c.c);
    }
}

}  // namespace
}  // namespace korvane::platform
