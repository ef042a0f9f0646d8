#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "games/content.h"

namespace korvane::games {

inline constexpr std::size_t k_max_car_sheet_bytes = 1u << 20;
inline constexpr std::size_t k_max_curve_points = 2000;

// ui_car.json as the car makers write it: tolerant of a byte-order mark, UTF-16
// files, raw tabs and line breaks inside strings, trailing commas and comments;
// curve values may be numbers or numeric texts. Points that are not two finite
// numbers are skipped; at most k_max_curve_points per curve are kept.
std::expected<CarSheet, std::string> parse_car_sheet(std::string_view bytes);

// <install>/content/cars/<car id>, when the id is one plain folder name (it comes
// from the game's page and must not lead anywhere else).
std::optional<std::filesystem::path> car_folder(const std::filesystem::path& install, std::string_view car_id);

// <car folder>/ui/ui_car.json.
std::expected<CarSheet, std::string> read_car_sheet(const std::filesystem::path& car_folder);

}  // namespace korvane::games
