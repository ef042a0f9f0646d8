#pragma once

// The ideal hot pressures of a car's compound, from data/tyres.ini where the car's
// data folder is unpacked. [FRONT]/[REAR] are compound 0, [FRONT_1]/[REAR_1]
// compound 1 and so on; each carries NAME, SHORT_NAME and PRESSURE_IDEAL.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "games/assetto_corsa/ini.h"
#include "games/content.h"

namespace korvane::games {

// The compound whose NAME or SHORT_NAME, or "NAME (SHORT_NAME)", is `compound`
// (ASCII case ignored); an empty compound means the file's default compound. The
// error says which section and key stood in the way, ready for the log.
std::expected<TyrePressures, std::string> ideal_pressures(const IniFile& tyres, std::string_view compound);

// <car folder>/data/tyres.ini. None when there is no file to read (a packed data
// folder); an error, naming the file, when the file is there but gives no pressure.
std::optional<std::expected<TyrePressures, std::string>> read_ideal_pressures(
    const std::filesystem::path& car_folder, std::string_view compound);

}  // namespace korvane::games
