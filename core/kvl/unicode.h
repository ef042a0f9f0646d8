#pragma once

// The Unicode questions the screen language asks of its text: which characters are white
// space, letters and digits, and the walk over a UTF-8 text by character. Invalid bytes
// read as U+FFFD, one byte at a time, so a walk always ends.

#include <cstddef>
#include <string_view>

namespace korvane::kvl {

// One character of a UTF-8 text and where its bytes start and end.
struct Utf8Char {
    char32_t code = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The character starting at byte `at` (which must be below the text's length).
Utf8Char utf8_char_at(std::string_view text, std::size_t at);

// The character ending just before byte `at` (which must be above 0).
Utf8Char utf8_char_before(std::string_view text, std::size_t at);

bool is_white_space(char32_t c);
bool is_alphabetic(char32_t c);
// General categories Nd, Nl and No.
bool is_numeric(char32_t c);
// ASCII letters and digits, the underscore, Alphabetic and numeric characters.
bool is_word_char(char32_t c);

// The text without Unicode white space at either end.
std::string_view trim_unicode(std::string_view text);

// The first run of characters that are not Unicode white space; empty when there is none.
std::string_view first_word(std::string_view text);

}  // namespace korvane::kvl
