#pragma once

// Unicode case and character classes from the system's own tables: ICU on Linux, the
// locale calls on Windows. Texts are UTF-8; on Windows they cross to UTF-16 only inside
// the platform layer.

#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

// Full lower- or upper-casing of valid UTF-8 under the root locale (a mapping may make a
// text longer); none when the system cannot do it.
std::optional<std::string> lower_case_utf8(std::string_view text);
std::optional<std::string> upper_case_utf8(std::string_view text);

bool is_lower_case_char(char32_t c);
bool is_white_space_char(char32_t c);
bool is_alphabetic_char(char32_t c);
// Decimal digits, letter numbers and other numbers (general categories Nd, Nl, No).
bool is_numeric_char(char32_t c);

}  // namespace korvane::platform
