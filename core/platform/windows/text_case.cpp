#include "platform/text_case.h"

#include <windows.h>

#include <climits>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

namespace {

std::optional<std::string> map_case(std::string_view text, DWORD how) {
    if (text.empty()) return std::string();
    const std::wstring wide = windows::to_wide(text);
    if (wide.empty() || wide.size() > INT_MAX) return std::nullopt;
    const DWORD flags = how | LCMAP_LINGUISTIC_CASING;
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr, 0) <= 0)
        return std::nullopt;
    return windows::to_utf8(out);
}

// The character's type bits; a character beyond the first plane is asked as its pair.
WORD char_type(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    wchar_t units[2];
    int count = 1;
    if (c >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<wchar_t>(c);
    }
    WORD types[2] = {};
    if (!GetStringTypeW(CT_CTYPE1, units, count, types)) return 0;
    return types[0];
}

}  // namespace

std::optional<std::string> lower_case_utf8(std::string_view text) { return map_case(text, LCMAP_LOWERCASE); }

std::optional<std::string> upper_case_utf8(std::string_view text) { return map_case(text, LCMAP_UPPERCASE); }

bool is_lower_case_char(char32_t c) { return (char_type(c) & C1_LOWER) != 0; }

bool is_white_space_char(char32_t c) { return (char_type(c) & (C1_SPACE | C1_BLANK)) != 0; }

bool is_alphabetic_char(char32_t c) { return (char_type(c) & C1_ALPHA) != 0; }

bool is_numeric_char(char32_t c) { return (char_type(c) & C1_DIGIT) != 0; }

}  // namespace korvane::platform
