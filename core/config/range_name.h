#pragma once

#include <optional>
#include <ranges>
#include <string>

namespace korvane {

// The name of the first named stretch of track that holds a lap position (fractions 0..1).
// A stretch whose end is below its start runs across the line. Works on any record with
// `name`, `start` and `end`, so the track content needs no link here.
template <std::ranges::input_range Ranges>
std::optional<std::string> range_name_at(const Ranges& ranges, float position) {
    for (const auto& r : ranges) {
        const float start = static_cast<float>(r.start);
        const float end = static_cast<float>(r.end);
        const bool inside = end < start ? (position >= start || position <= end)
                                        : (start <= position && position <= end);
        if (inside) return std::string(r.name);
    }
    return std::nullopt;
}

}  // namespace korvane
