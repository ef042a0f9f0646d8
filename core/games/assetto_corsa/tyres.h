#pragma once

// The ideal hot pressures of a car's compound, from data/tyres.ini where the car's
// data folder is unpacked. [FRONT]/[REAR] are compound 0, [FRONT_1]/[REAR_1]
// compound 1 and so on; each carries NAME, SHORT_NAME and PRESSURE_IDEAL.

#include <filesystem>
#include <optional>
#include <string_view>

#include "games/assetto_corsa/ini.h"
#include "games/content.h"

namespace korvane::games {

// The compound whose NAME or SHORT_NAME, or "NAME (SHORT_NAME)", is `compound`
// (ASCII case ignored); an empty compound means the file's default compound.
std::optional<TyrePressures> ideal_pressures(const IniFile& tyres, std::string_view compound);

// <car folder>/data/tyres.ini; none when the folder is packed or nothing matches.
std::optional<TyrePressures> read_ideal_pressures(const std::filesystem::path& car_folder,
                                                  std::string_view compound);

}  // namespace korvane::games
