#pragma once

// The saved-lap file form of a `LapData`: JSON indented by two spaces, keys in field order.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "telemetry/lap.h"

namespace korvane {

// Files larger than this are not read as laps.
inline constexpr std::size_t k_lap_file_max_bytes = 10'485'760;

std::string lap_to_json(const LapData& lap);

// One JSON value: an object with the keys of `LapData` (unknown keys skipped, missing ones
// zero) or an array of its values in field order; the same holds for every record inside.
// Only white space may follow. The result has `from_file` set.
std::expected<LapData, std::string> lap_from_json(std::string_view bytes);

}  // namespace korvane
