#pragma once

// Parsing JSON that comes from outside: size and depth bounded, a key given twice in one
// object is an error.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane {

struct JsonLimits {
    std::size_t max_bytes = 1 << 20;
    std::size_t max_depth = 32;
};

// One JSON value with nothing but white space after it. The error is one line naming the
// line and column of the fault.
std::expected<nlohmann::json, std::string> parse_strict_json(std::string_view bytes,
                                                             const JsonLimits& limits = {});

// "line 3, column 7" for a byte offset into `bytes`.
std::string json_position_text(std::string_view bytes, std::size_t offset);

}  // namespace korvane
