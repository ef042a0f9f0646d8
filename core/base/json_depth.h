#pragma once

// Parsing JSON from outside with a bound on its nesting. The parse stops at the first value
// nested past the bound, so a file of brackets costs no more than the bound's worth of them
// instead of a tree node (or a parser stack entry) per bracket.

#include <expected>
#include <string_view>

#include <nlohmann/json.hpp>

namespace korvane {

enum class JsonFault { NotJson, TooDeep };

// Thrown from a parser callback by stop_past_depth; caught by whoever started the parse.
struct JsonDepthExceeded {};

// For a parser callback: ends the parse once a value is nested deeper than max_depth.
inline void stop_past_depth(int depth, int max_depth) {
    if (depth > max_depth) throw JsonDepthExceeded{};
}

template <class Json = nlohmann::json>
std::expected<Json, JsonFault> parse_json_within_depth(std::string_view text, int max_depth,
                                                       bool ignore_comments = false) {
    auto guard = [&](int depth, typename Json::parse_event_t, Json&) {
        stop_past_depth(depth, max_depth);
        return true;
    };
    try {
        Json parsed = Json::parse(text, guard, /*allow_exceptions=*/false, ignore_comments);
        if (parsed.is_discarded()) return std::unexpected(JsonFault::NotJson);
        return parsed;
    } catch (const JsonDepthExceeded&) {
        return std::unexpected(JsonFault::TooDeep);
    }
}

}  // namespace korvane
