#include "platform/text_case.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>

#include <cstdint>

namespace korvane::platform {

namespace {

using CaseMapping = std::int32_t (*)(const UCaseMap*, char*, std::int32_t, const char*, std::int32_t,
                                     UErrorCode*);

std::optional<std::string> map_case(std::string_view text, CaseMapping mapping) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", 0, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Case mappings can grow a text; three times covers every one of them.
    std::string out(text.size() * 3 + 4, '\0');
    const auto written = mapping(map, out.data(), static_cast<std::int32_t>(out.size()), text.data(),
                                 static_cast<std::int32_t>(text.size()), &status);
    ucasemap_close(map);
    if (U_FAILURE(status) || written < 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

UChar32 icu_char(char32_t c) { return c > 0x10FFFF ? UChar32{-1} : static_cast<UChar32>(c); }

}  // namespace

std::optional<std::string> lower_case_utf8(std::string_view text) { return map_case(text, ucasemap_utf8ToLower); }

std::optional<std::string> upper_case_utf8(std::string_view text) { return map_case(text, ucasemap_utf8ToUpper); }

bool is_lower_case_char(char32_t c) { return u_hasBinaryProperty(icu_char(c), UCHAR_LOWERCASE) != 0; }

bool is_white_space_char(char32_t c) { return u_hasBinaryProperty(icu_char(c), UCHAR_WHITE_SPACE) != 0; }

bool is_alphabetic_char(char32_t c) { return u_hasBinaryProperty(icu_char(c), UCHAR_ALPHABETIC) != 0; }

bool is_numeric_char(char32_t c) {
    const auto type = u_charType(icu_char(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

}  // namespace korvane::platform
