#pragma once

// How findings write temperatures and pressures in the configured units.

#include <string>
#include <string_view>

#include "config/app_config.h"

namespace korvane {

// A temperature as whole degrees: "70°C", or 1.8 × value + 32 as "158°F".
std::string temperature_text(float celsius, TempUnit unit);
// A temperature difference: "18°C", or 1.8 × value as "33°F" (no offset).
std::string temperature_difference_text(float celsius, TempUnit unit);
float temperature_difference_in(float celsius, TempUnit unit);

// A pressure in the configured unit: "29.0 psi", "2.00 bar", "199.9 kPa".
std::string pressure_text(float psi, PressureUnit unit);
float pressure_in(float psi, PressureUnit unit);
std::string_view pressure_unit_word(PressureUnit unit);

}  // namespace korvane
