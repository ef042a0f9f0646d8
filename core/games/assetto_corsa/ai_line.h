#pragma once

// The game's recorded AI lines (ai/fast_lane.ai, ai/pit_lane.ai), little-endian:
//   header   int32 version, int32 point count N, int32 lap time, int32 sample count
//   N points float x, y, z, distance; int32 index                (20 bytes each)
//   int32    extra count, equal to N
//   N extras 18 floats: … 5 room to the left edge, 6 room to the right edge … (72 bytes)
// A file may end after the points (no widths) and may carry more bytes after the
// extras, which are ignored.

#include <array>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/content.h"

namespace korvane::games {

inline constexpr std::size_t k_max_ai_file_bytes = 32u << 20;

struct AiSpline {
    std::vector<AiPoint> points;
    // Per point (left, right) room to the road's edges in metres; empty when the
    // file has no extras.
    std::vector<std::array<float, 2>> widths;
};

// Every count is checked against the bytes before anything is allocated.
std::expected<AiSpline, std::string> parse_ai_spline(std::string_view bytes);
std::expected<AiSpline, std::string> read_ai_spline(const std::filesystem::path& path);

// The road-edge record: map points (x, z), the direction of travel from the
// neighbouring points, the file's widths (w1 left, w2 right as the file names
// them; the side is learnt later) and the distances, kept ascending.
CircuitLine circuit_line_from(const AiSpline& spline);

PitLane pit_lane_from(const AiSpline& spline);

// Whether the line is a loop: its end lies near its start (within 50 m and within ten of its
// mean steps). A point-to-point track's line ends far from where it began.
bool ai_line_is_closed(std::span<const AiPoint> points);

}  // namespace korvane::games
