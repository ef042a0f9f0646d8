#pragma once

// Parsing JSON from outside with a bound on its nesting. Values nested past the bound are
// dropped as the parser meets them, so a file of brackets costs little more than its own
// length instead of a tree node per bracket.

#include <expected>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane {

enum class JsonFault { NotJson, TooDeep };

template <class Json = nlohmann::json>
std::expected<Json, JsonFault> parse_json_within_depth(std::string_view text, int max_depth,
                                                       bool ignore_comments = false) {
    bool too_deep = false;
    auto guard = [&](int depth, typename Json::parse_event_t, Json&) {
        if (depth > max_depth) too_deep = true;
        return !too_deep;
    };
    Json parsed = Json::parse(text, guard, /*allow_exceptions=*/false, ignore_comments);
    if (too_deep) return std::unexpected(JsonFault::TooDeep);
    if (parsed.is_discarded()) return std::unexpected(JsonFault::NotJson);
    return parsed;
}

}  // namespace korvane
