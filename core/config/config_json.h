#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/app_config.h"

namespace korvane {

// The stored form: fixed snake_case keys in a fixed order, enums by their names.
nlohmann::ordered_json config_to_json(const AppConfig& config);
std::string config_to_text(const AppConfig& config);  // indented by two spaces, ending in a newline

struct ParsedConfig {
    AppConfig config;
    bool complete = true;  // false when a known key was missing and took its default
};

// Reads a configuration object. Unknown keys are skipped; a known key of the wrong type
// or an enum name this build does not know makes the whole text invalid.
std::expected<ParsedConfig, std::string> config_from_text(std::string_view text);

// Brings an older config_version forward (a newer one is kept as it is). True when it changed.
bool migrate_config(AppConfig& config, bool complete);

// Non-finite values become their defaults, values are held to their ranges, and an inverted
// min/max pair is swapped. True when anything changed.
bool clamp_config(AppConfig& config);

std::string_view lan_mode_name(LanMode mode);
std::string_view language_name(Language language);
std::string_view temp_unit_name(TempUnit unit);
std::string_view pressure_unit_name(PressureUnit unit);

}  // namespace korvane
