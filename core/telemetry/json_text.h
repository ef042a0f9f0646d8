#pragma once

// Pieces of compact JSON text that the records' writers share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The shortest decimal that reads back to the same f32; integral values keep a ".0"
// ("30.0"), very large and very small magnitudes use an exponent ("1e20", "1.5e-7");
// NaN and infinities are `null`.
void append_json_float(std::string& out, float value);

// A JSON string with the usual escapes. Bytes that are not valid UTF-8 become U+FFFD.
void append_json_string(std::string& out, std::string_view text);

bool is_valid_utf8(std::string_view text);

// The text with every byte that does not start a well-formed UTF-8 sequence replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view text);

// The UTF-8 bytes of one code point (at most U+10FFFF).
void append_utf8(std::string& out, std::uint32_t code_point);

// Length of the well-formed UTF-8 sequence that starts at `at`, or 0.
std::size_t utf8_length_at(std::string_view text, std::size_t at);

}  // namespace korvane
