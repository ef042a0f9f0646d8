#pragma once

// The pages' texts are arrays of 2-byte UTF-16 units (Windows wchar_t), ended
// by a NUL or by the array's end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "telemetry/json_text.h"  // append_utf8

namespace korvane::games {

using korvane::append_utf8;

// UTF-8 of the UTF-16 array of `units` code units at `offset`. A lone surrogate
// becomes U+FFFD. Units past the page's end are not read.
std::string page_wide_text(std::span<const std::byte> page, std::size_t offset, std::size_t units);

// At most `max_bytes` of UTF-8 text, cut before a character that would not fit.
std::string cut_utf8(std::string text, std::size_t max_bytes);

}  // namespace korvane::games
