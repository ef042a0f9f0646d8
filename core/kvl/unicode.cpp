#include "kvl/unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace korvane::kvl {

Utf8Char utf8_char_at(std::string_view text, std::size_t at) {
    const auto length = static_cast<std::int32_t>(text.size() - at);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + at);
    std::int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return {U'\uFFFD', at, at + 1};
    return {static_cast<char32_t>(c), at, at + static_cast<std::size_t>(i)};
}

Utf8Char utf8_char_before(std::string_view text, std::size_t at) {
    // Step back over at most three continuation bytes and check that they make one character.
    std::size_t start = at - 1;
    for (int n = 0; n < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++n) --start;
    const Utf8Char c = utf8_char_at(text, start);
    if (c.end == at) return c;
    return {U'\uFFFD', at - 1, at};
}

bool is_white_space(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0; }

bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0; }

bool is_numeric(char32_t c) {
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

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

}  // namespace korvane::kvl
