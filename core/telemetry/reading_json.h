#pragma once

// The compact JSON form of a `Reading`, as it travels on the LAN: members in a fixed order
// (`car`, `session`, `fixed`, `capabilities`), no white space, NaN as null.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "telemetry/reading.h"

namespace korvane {

// The longest text member a reading read from outside may carry (the compound has its own,
// shorter bound).
inline constexpr std::size_t k_reading_text_max_bytes = 256;

void append_reading_json(std::string& out, const Reading& reading);
std::string reading_to_json(const Reading& reading);

// Members in any order, unknown members skipped, a missing member reads as its zero value,
// `null` reads as NaN. Texts longer than their bound, arrays of the wrong length and
// integers out of range are errors.
std::expected<Reading, std::string> reading_from_json(std::string_view bytes);
std::expected<Reading, std::string> reading_from_json_value(const nlohmann::json& value);

}  // namespace korvane
