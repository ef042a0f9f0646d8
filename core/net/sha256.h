#pragma once

#include <string>
#include <string_view>

namespace korvane {

// SHA-256 of the bytes as 64 lower-case hexadecimal characters.
std::string sha256_hex(std::string_view bytes);

// Whether a published checksum names this digest: white space trimmed from its ends, the
// same length, ASCII letters compared without regard to case. Nothing else is forgiven.
bool checksum_matches(std::string_view expected, std::string_view digest);

}  // namespace korvane
