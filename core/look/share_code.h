#pragma once

// Share codes: a look or a written screen as one line that survives a chat window,
// "KVL1.<kind>.<check>.<payload>" — the check is the first eight hex digits of the text's
// SHA-256, the payload the text deflated (zlib, level 9) in URL-safe Base64 without padding.
//
//   std::string line = encode_share_code("look", text);
//   auto back = decode_share_code("look", pasted);   // the text, or one line for the user

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

std::string encode_share_code(std::string_view kind, std::string_view text);
std::expected<std::string, std::string> decode_share_code(std::string_view expected_kind, std::string_view line);

// Longer pasted lines and larger inflated texts are refused as damaged.
inline constexpr std::size_t k_share_line_limit = 8u << 20;
inline constexpr std::size_t k_share_text_limit = 4u << 20;

// The URL-safe alphabet without padding.
std::string base64url_encode(std::string_view bytes);
// None for padding, a character outside the alphabet, a length that leaves one character
// over, or a last character with bits set that carry nothing.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace korvane
