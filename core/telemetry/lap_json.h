#pragma once

// The saved-lap file form of a `LapData`: JSON indented by two spaces, keys in field order.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "telemetry/lap.h"

namespace korvane {

// The longest line the writer gives one sample in a lap file, its indent, comma and line
// end included: every value at the longest text its type can be written as.
std::size_t widest_sample_line();

// Files larger than this are not read as laps. Every lap the session keeps fits: the
// longest trace (`k_max_lap_trace`) of samples at their widest, and the lap's own figures.
std::size_t lap_file_max_bytes();

std::string lap_to_json(const LapData& lap);

// One JSON value: an object with the keys of `LapData` (unknown keys skipped, missing ones
// zero) or an array of its values in field order; the same holds for every record inside.
// Only white space may follow; a text longer than `lap_file_max_bytes` is refused unread.
// The result has `from_file` set.
std::expected<LapData, std::string> lap_from_json(std::string_view bytes);

}  // namespace korvane
