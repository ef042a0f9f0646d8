#pragma once

// The few Unicode questions the engineer asks of a text, answered by the system's tables.

#include <string>
#include <string_view>

#include "telemetry/json_text.h"  // is_valid_utf8

namespace korvane {

bool is_ascii(std::string_view text);
// Some character has the Unicode lower-case property.
bool has_lower_case_letter(std::string_view text);
// Full Unicode lower-casing of valid UTF-8; the text unchanged if the system cannot.
std::string lower_case(std::string_view text);
// The first character replaced by its full lower-case mapping, which may be
// longer than it; the rest kept.
std::string lower_first_character(std::string_view text);

}  // namespace korvane
