#include "kvl/unicode.h"

#include "base/text.h"
#include "platform/text_case.h"

namespace korvane::kvl {

Utf8Char utf8_char_at(std::string_view text, std::size_t at) {
    const Utf8Step step = utf8_step(text, at);
    if (!step.valid) return {U'\uFFFD', at, at + 1};
    return {step.code, at, at + step.length};
}

Utf8Char utf8_char_before(std::string_view text, std::size_t at) {
    // Step back over at most three continuation bytes and check that they make one character.
    std::size_t start = at - 1;
    for (int n = 0; n < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++n) --start;
    const Utf8Char c = utf8_char_at(text, start);
    if (c.end == at) return c;
    return {U'\uFFFD', at - 1, at};
}

bool is_white_space(char32_t c) { return platform::is_white_space_char(c); }

bool is_alphabetic(char32_t c) { return platform::is_alphabetic_char(c); }

bool is_numeric(char32_t c) { return platform::is_numeric_char(c); }

bool is_word_char(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return is_alphabetic(c) || is_numeric(c);
}

std::string_view trim_unicode(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const Utf8Char c = utf8_char_at(text, start);
        if (!is_white_space(c.code)) break;
        start = c.end;
    }
    std::size_t end = text.size();
    while (end > start) {
        const Utf8Char c = utf8_char_before(text, end);
        if (!is_white_space(c.code)) break;
        end = c.start;
    }
    return text.substr(start, end - start);
}

std::string_view first_word(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Char c = utf8_char_at(text, i);
        if (!is_white_space(c.code)) break;
        i = c.end;
    }
    std::size_t end = i;
    while (end < text.size()) {
        const Utf8Char c = utf8_char_at(text, end);
        if (is_white_space(c.code)) break;
        end = c.end;
    }
    return text.substr(i, end - i);
}

}  // namespace korvane::kvl
